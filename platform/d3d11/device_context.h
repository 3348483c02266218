/*
 * Declares the layer's ID3D11DeviceContext as a device child that shares the GL context. Every
 * setter keeps two records in step. The m_ fields hold COM references to the layer's objects, and
 * m_draw, which Bound() returns, holds the matching back-end pointers and values. Those references
 * keep the objects behind m_draw's plain pointers alive, so a slot in one record must not change
 * without the other. The default state objects and the default sampler stand in for null bindings,
 * so m_draw's state and sampler pointers are never null.
 */
#pragma once
// The immediate context: records what is bound, holding a reference to each
// bound object as Direct3D does, keeps the back end's DrawState in step, and
// hands that state to the back end at each draw, where input-assembler and
// every other state is applied. A null state object binds Direct3D's default.
#include <array>
#include <memory>

#include "platform/com/com_ptr.h"
#include "platform/d3d11/blend_state.h"
#include "platform/d3d11/buffer.h"
#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/depth_stencil_state.h"
#include "platform/d3d11/depth_stencil_view.h"
#include "platform/d3d11/device_child.h"
#include "platform/d3d11/draw_state.h"
#include "platform/d3d11/gl_context.h"
#include "platform/d3d11/input_layout.h"
#include "platform/d3d11/rasterizer_state.h"
#include "platform/d3d11/render_target_view.h"
#include "platform/d3d11/sampler_state.h"
#include "platform/d3d11/shader.h"
#include "platform/d3d11/shader_conventions.h"
#include "platform/d3d11/shader_resource_view.h"

namespace d3d11_layer {

class DeviceContext final : public DeviceChild<ID3D11DeviceContext> {
 public:
  // The GL context is shared rather than owned, and the context holds one reference to it, so GL
  // stays alive at least as long as this object.
  DeviceContext(std::shared_ptr<const DeviceLink> link, std::shared_ptr<gl_backend::GlContext> gl);
  ~DeviceContext() override;

  void VSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers) override;
  void PSSetShaderResources(UINT startSlot, UINT numViews, ID3D11ShaderResourceView* const* views) override;
  void PSGetShaderResources(UINT startSlot, UINT numViews, ID3D11ShaderResourceView** views) override;
  void PSSetShader(ID3D11PixelShader* shader, ID3D11ClassInstance* const* instances, UINT numInstances) override;
  void PSSetSamplers(UINT startSlot, UINT numSamplers, ID3D11SamplerState* const* samplers) override;
  void VSSetShader(ID3D11VertexShader* shader, ID3D11ClassInstance* const* instances, UINT numInstances) override;
  void DrawIndexed(UINT indexCount, UINT startIndexLocation, INT baseVertexLocation) override;
  void Draw(UINT vertexCount, UINT startVertexLocation) override;
  HRESULT Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP mapType, UINT mapFlags,
              D3D11_MAPPED_SUBRESOURCE* mapped) override;
  void Unmap(ID3D11Resource* resource, UINT subresource) override;
  void PSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers) override;
  void IASetInputLayout(ID3D11InputLayout* layout) override;
  void IASetVertexBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers, const UINT* strides,
                          const UINT* offsets) override;
  void IASetIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset) override;
  void GSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers) override;
  void GSSetShader(ID3D11GeometryShader* shader, ID3D11ClassInstance* const* instances, UINT numInstances) override;
  void GSGetShader(ID3D11GeometryShader** shader, ID3D11ClassInstance** instances, UINT* numInstances) override;
  void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) override;
  void OMSetRenderTargets(UINT numViews, ID3D11RenderTargetView* const* renderTargetViews,
                          ID3D11DepthStencilView* depthStencilView) override;
  void OMSetBlendState(ID3D11BlendState* state, const FLOAT blendFactor[4], UINT sampleMask) override;
  void OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT stencilRef) override;
  void RSSetState(ID3D11RasterizerState* state) override;
  void RSSetViewports(UINT numViewports, const D3D11_VIEWPORT* viewports) override;
  void RSSetScissorRects(UINT numRects, const D3D11_RECT* rects) override;
  void RSGetViewports(UINT* numViewports, D3D11_VIEWPORT* viewports) override;
  void CopyResource(ID3D11Resource* destination, ID3D11Resource* source) override;
  void ClearRenderTargetView(ID3D11RenderTargetView* view, const FLOAT color[4]) override;
  void ClearDepthStencilView(ID3D11DepthStencilView* view, UINT clearFlags, FLOAT depth, UINT8 stencil) override;
  void GenerateMips(ID3D11ShaderResourceView* view) override;

  // Unbinds everything and restores the defaults.
  void ClearState() override;
  // What the next draw hands to the back end.
  const gl_backend::DrawState& Bound() const { return m_draw; }

 private:
  // This is the shared body of the VS, GS and PS constant-buffer setters. All three stages store
  // into the one m_constantBuffers array, and stage tells their slots apart.
  void SetConstantBuffers(ShaderStage stage, UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers);
  // Direct3D does not allow one resource to be bound as an output and as a shader input at once.
  // This check and UnbindShaderResourcesOf let the context drop shader views of a texture that is
  // bound as a target.
  bool BoundAsTarget(const Texture2D* texture) const;
  void UnbindShaderResourcesOf(const Texture2D* texture);
  // Before a draw: the bound depth view's subresource no longer holds one known
  // stencil value when the draw writes stencil.
  void NoteStencilWrites();

  std::shared_ptr<gl_backend::GlContext> m_gl;
  // Holds only plain pointers, and each stays valid only while the matching ComPtr below, or a
  // default object, holds its object.
  gl_backend::DrawState m_draw;

  Microsoft::WRL::ComPtr<VertexShaderObject> m_vertexShader;
  Microsoft::WRL::ComPtr<GeometryShaderObject> m_geometryShader;
  Microsoft::WRL::ComPtr<PixelShaderObject> m_pixelShader;
  Microsoft::WRL::ComPtr<InputLayout> m_inputLayout;
  // Sized by the back end's slot count, so index i here and m_draw.vertexBuffers[i] name the same
  // binding.
  std::array<Microsoft::WRL::ComPtr<Buffer>, gl_backend::kVertexBufferSlotCount> m_vertexBuffers;
  Microsoft::WRL::ComPtr<Buffer> m_indexBuffer;
  // These three arrays use the same counts as DrawState's constantBuffers, shaderResources and
  // samplers, which keeps slot numbers identical in both records.
  std::array<Microsoft::WRL::ComPtr<Buffer>, kConstantBufferBindingCount> m_constantBuffers;
  std::array<Microsoft::WRL::ComPtr<ShaderResourceView>, kShaderResourceSlotCount> m_shaderResources;
  std::array<Microsoft::WRL::ComPtr<SamplerState>, kSamplerSlotCount> m_samplers;
  Microsoft::WRL::ComPtr<BlendState> m_blend;
  Microsoft::WRL::ComPtr<DepthStencilState> m_depthStencil;
  Microsoft::WRL::ComPtr<RasterizerState> m_rasterizer;
  // The views are kept here, while m_draw.targets describes their textures as attachments for the
  // back end's framebuffer cache.
  std::array<Microsoft::WRL::ComPtr<RenderTargetView>, D3D11_SIMULTANEOUS_RENDER_TARGET_COUNT> m_renderTargets;
  Microsoft::WRL::ComPtr<DepthStencilView> m_depthStencilView;

  // Direct3D's defaults, bound in place of null state objects.
  Microsoft::WRL::ComPtr<BlendState> m_defaultBlend;
  Microsoft::WRL::ComPtr<DepthStencilState> m_defaultDepthStencil;
  Microsoft::WRL::ComPtr<RasterizerState> m_defaultRasterizer;
  // A back-end sampler owned outright, with no COM reference around it. DrawState requires every
  // sampler slot to be non-null.
  std::unique_ptr<gl_backend::GlSampler> m_defaultSampler;
};

}  // namespace d3d11_layer

#pragma once
// One model mesh of a MeshRenderComponent, drawn from thirteen bindables made
// once from the component's mesh data, shader names, input layout and
// alpha-blend flag. Before every draw it refreshes its two constant buffers:
// the node's matrices and the component's alpha for the vertex stage, the
// scene's directional lights for the pixel stage.
#include <memory>

#include "bindable/cb_ps_pixel_shader_light.h"
#include "bindable/cb_vs_vertex_shader.h"
#include "graphics/pixel_shader.h"
#include "graphics/vertex_shader.h"
#include "nodes/d3d11_drawable.h"

class MeshRenderComponent;

class D3D11Mesh : public D3D11Drawable {
 public:
  // Keys of the bindables, in the alphabetical order of their classes' names.
  enum Key : int {
    kBlendState = 0,
    kDepthStencilState = 1,
    kIndexBuffer = 2,
    kInputLayout = 3,
    kPixelConstantBuffer = 4,
    kPixelShader = 5,
    kRasterizerState = 6,
    kSamplerState = 7,
    kShaderResource = 8,
    kTopology = 9,
    kVertexBuffer = 10,
    kVertexConstantBuffer = 11,
    kVertexShader = 12,
  };
  static constexpr int kBindableCount = 13;

  // Throws COMException when Direct3D refuses a buffer or state; a shader that
  // cannot be loaded is reported by the shader object and building goes on.
  D3D11Mesh(int meshId, MeshRenderComponent* component, DirectX::FXMMATRIX toWorld, DirectX::CXMMATRIX fromWorld,
            bool calculateFromWorld);
  D3D11Mesh(int meshId, MeshRenderComponent* component, const DirectX::XMFLOAT4X4* toWorld);
  ~D3D11Mesh() override;

  // A mesh node has no children to update.
  HRESULT VUpdate(Scene* scene, float elapsedSeconds) override { return S_OK; }
  // Pushes the node's matrix, then uploads both constant buffers.
  HRESULT VPreRender(Scene* scene) override;

  int GetMeshId() const { return m_meshId; }
  // The images the last pre-render uploaded.
  const CB_VS_VertexShader& GetVertexConstants() const { return m_vertexConstants; }
  const CB_PS_PixelShader_Light& GetPixelConstants() const { return m_pixelConstants; }

  // The pixel-stage image of a scene without lights: the default light first.
  static CB_PS_PixelShader_Light InitialPixelConstants();

 private:
  void Build(MeshRenderComponent* component);

  VertexShader m_vertexShader;
  PixelShader m_pixelShader;
  int m_meshId;
  CB_VS_VertexShader m_vertexConstants{};
  CB_PS_PixelShader_Light m_pixelConstants{};
};

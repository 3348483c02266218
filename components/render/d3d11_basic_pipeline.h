#pragma once
// One mesh drawn with shader objects its creator has already loaded (the
// vertex shader with its input layout), lit by the scene's directional lights
// only and blended by alpha, the alpha being that of the actor's
// MeshRenderComponent. The inverse world matrix goes up transposed, and the
// vertex-stage image is not bound to the pixel stage, whose slot 0 holds the
// directional lights.
//
// The node keeps no pointer to its component: every frame it finds its actor
// through its ancestors and the component by name, and a frame in which either
// is gone draws nothing.
#include <memory>

#include "bindable/cb_ps_pixel_shader_light.h"
#include "bindable/cb_vs_vertex_shader.h"
#include "graphics/vertex.h"
#include "nodes/scene_node.h"
#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"

class MeshData;
class PixelShader;
class VertexShader;

class D3D11BasicPipeline : public SceneNode {
 public:
  // The mesh's arrays are copied into buffers now; its diffuse texture is
  // bound through the view it holds, so the mesh data must outlive the node.
  // Throws COMException when Direct3D refuses a buffer or state.
  D3D11BasicPipeline(MeshData& mesh, std::shared_ptr<PixelShader> pixelShader,
                     std::shared_ptr<VertexShader> vertexShader, DirectX::FXMMATRIX toWorld,
                     DirectX::CXMMATRIX fromWorld, bool calculateFromWorld);
  D3D11BasicPipeline(MeshData& mesh, std::shared_ptr<PixelShader> pixelShader,
                     std::shared_ptr<VertexShader> vertexShader, const DirectX::XMFLOAT4X4* toWorld);
  ~D3D11BasicPipeline() override;

  HRESULT VUpdate(Scene* scene, float elapsedSeconds) override { return S_OK; }
  // Pushes the node's matrix, then fills and uploads both constant buffers.
  // S_FALSE, with nothing uploaded, when the actor or its component is gone.
  HRESULT VPreRender(Scene* scene) override;
  HRESULT VRender(Scene* scene) override;
  HRESULT VPostRender(Scene* scene) override;

  UINT GetIndexCount() const { return m_indexCount; }
  // The images last uploaded (or given at creation).
  const CB_VS_VertexShader& GetVertexConstants() const { return m_vertexConstants; }
  const CB_PS_PixelShader_Light& GetLightConstants() const { return m_lightConstants; }

  static CB_VS_VertexShader InitialVertexConstants();
  static CB_PS_PixelShader_Light InitialLightConstants();

 private:
  void Build(MeshData& mesh);

  std::shared_ptr<VertexShader> m_vertexShader;
  std::shared_ptr<PixelShader> m_pixelShader;
  UINT m_vertexStride = sizeof(Vertex);
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_vertexBuffer;
  UINT m_indexCount = 0;
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_indexBuffer;
  ID3D11VertexShader* m_vertexShaderInterface = nullptr;
  ID3D11PixelShader* m_pixelShaderInterface = nullptr;
  // Null when the mesh has no diffuse texture: slot 0 is then left alone.
  ID3D11ShaderResourceView* const* m_textureView = nullptr;
  UINT m_textureSlot = 0;
  ID3D11InputLayout* m_inputLayout = nullptr;
  D3D11_PRIMITIVE_TOPOLOGY m_topology = D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST;
  Microsoft::WRL::ComPtr<ID3D11SamplerState> m_sampler;
  Microsoft::WRL::ComPtr<ID3D11DepthStencilState> m_depthStencilState;
  Microsoft::WRL::ComPtr<ID3D11RasterizerState> m_rasterizerState;
  Microsoft::WRL::ComPtr<ID3D11BlendState> m_blendState;
  UINT m_vertexBufferSlot = 0;
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_vertexConstantBuffer;
  UINT m_lightBufferSlot = 0;
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_lightConstantBuffer;
  CB_VS_VertexShader m_vertexConstants{};
  CB_PS_PixelShader_Light m_lightConstants{};
};

#pragma once
// The sky: one sphere seen from inside, textured from a cube map, drawn in the
// sky group at the far plane (depth LESS_EQUAL, no culling), so it fills only
// what nothing nearer has drawn. Its world is its own identity matrix: the
// sphere stays centred on the world origin however the camera moves.
#include <memory>

#include "bindable/cb_vs_vertex_shader.h"
#include "graphics/vertex.h"
#include "nodes/scene_node.h"
#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"

class PixelShader;
class SkyRenderComponent;
class VertexShader;

class D3D11SkyPipeline : public SceneNode {
 public:
  // The component gives the sphere, its cube map (texture type 12), the input
  // layout and the shader names; it is not kept. Throws COMException when
  // Direct3D refuses a buffer or state; a shader that cannot be loaded is
  // reported by the shader object and building goes on.
  D3D11SkyPipeline(SkyRenderComponent* component, DirectX::FXMMATRIX toWorld, DirectX::CXMMATRIX fromWorld,
                   bool calculateFromWorld);
  D3D11SkyPipeline(SkyRenderComponent* component, const DirectX::XMFLOAT4X4* toWorld);
  ~D3D11SkyPipeline() override;

  HRESULT VUpdate(Scene* scene, float elapsedSeconds) override { return S_OK; }
  // Pushes the node's matrix and uploads the vertex-stage image; S_FALSE,
  // with nothing uploaded, while the scene has no camera.
  HRESULT VPreRender(Scene* scene) override;
  HRESULT VRender(Scene* scene) override;
  HRESULT VPostRender(Scene* scene) override;

  UINT GetVertexCount() const { return m_vertexCount; }
  UINT GetIndexCount() const { return m_indexCount; }
  // The image last uploaded (or given at creation).
  const CB_VS_VertexShader& GetVertexConstants() const { return m_vertexConstants; }
  ID3D11ShaderResourceView* const* GetTextureViewAddress() const { return m_textureView; }


 private:
  void Build(SkyRenderComponent* component);

  std::shared_ptr<VertexShader> m_vertexShader;
  std::shared_ptr<PixelShader> m_pixelShader;
  UINT m_vertexStride = sizeof(Vertex);
  UINT m_vertexCount = 0;
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_vertexBuffer;
  UINT m_indexCount = 0;
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_indexBuffer;
  ID3D10Blob* m_vertexShaderBlob = nullptr;
  ID3D11VertexShader* m_vertexShaderInterface = nullptr;
  ID3D10Blob* m_pixelShaderBlob = nullptr;
  ID3D11PixelShader* m_pixelShaderInterface = nullptr;
  // Null when the mesh holds no cube map: slot 0 is then left alone.
  ID3D11ShaderResourceView* const* m_textureView = nullptr;
  UINT m_textureSlot = 0;
  Microsoft::WRL::ComPtr<ID3D11SamplerState> m_sampler;
  ID3D11InputLayout* m_inputLayout = nullptr;
  D3D11_PRIMITIVE_TOPOLOGY m_topology = D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST;
  Microsoft::WRL::ComPtr<ID3D11DepthStencilState> m_depthStencilState;
  Microsoft::WRL::ComPtr<ID3D11RasterizerState> m_rasterizerState;
  Microsoft::WRL::ComPtr<ID3D11BlendState> m_blendState;
  UINT m_constantBufferSlot = 0;
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_constantBuffer;
  CB_VS_VertexShader m_vertexConstants{};
};

#pragma once
// The particles of one SmokeComponent drawn as camera-facing sprites: one
// point per particle, sorted farthest from the camera first and uploaded every
// frame into a dynamic vertex buffer, turned into a quad of the particle's size
// by the geometry stage, textured from an atlas frame and blended by alpha.
// The geometry stage is emptied again after the draw.
#include <memory>
#include <vector>

#include "components/render/cb_smoke.h"
#include "components/render/smoke_vertex.h"
#include "graphics/material_texture.h"
#include "nodes/scene_node.h"
#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"

class GeometryShader;
class PixelShader;
class SmokeComponent;
class VertexShader;

class D3D11GeometryPipeline : public SceneNode {
 public:
  // Orders vertices by view-space depth, farthest first. The view matrix's
  // translation is left out: it moves every depth alike.
  struct FartherFirst {
    DirectX::XMFLOAT4X4 view;
    bool operator()(const SmokeVertex& a, const SmokeVertex& b) const { return Depth(a) > Depth(b); }
    float Depth(const SmokeVertex& v) const {
      return v.position.x * view._13 + v.position.y * view._23 + v.position.z * view._33;
    }
  };

  // The vertex buffer holds as many vertices as the component has particles
  // now. Throws COMException when Direct3D refuses a buffer or state (a
  // component without particles gives a buffer of no bytes, which it
  // refuses); a shader that cannot be loaded is reported by the shader object
  // and building goes on.
  D3D11GeometryPipeline(SmokeComponent* component, DirectX::FXMMATRIX toWorld, DirectX::CXMMATRIX fromWorld,
                        bool calculateFromWorld);
  D3D11GeometryPipeline(SmokeComponent* component, const DirectX::XMFLOAT4X4* toWorld);
  ~D3D11GeometryPipeline() override;

  HRESULT VUpdate(Scene* scene, float elapsedSeconds) override { return S_OK; }
  // Pushes the node's matrix, then uploads the sorted vertices and the three
  // constant buffers. S_FALSE, with nothing uploaded, when the actor, its
  // smoke component or the camera is gone.
  HRESULT VPreRender(Scene* scene) override;
  HRESULT VRender(Scene* scene) override;
  HRESULT VPostRender(Scene* scene) override;

  UINT GetVertexCount() const { return m_vertexCount; }
  UINT GetVertexCapacity() const { return m_vertexCapacity; }
  float GetInverseAtlasWidth() const { return m_inverseAtlasWidth; }
  float GetInverseAtlasHeight() const { return m_inverseAtlasHeight; }
  // What the last pre-render uploaded (or the buffers were created with).
  const std::vector<SmokeVertex>& GetUploadedVertices() const { return m_vertices; }
  const CB_GS_Billboard& GetBillboardConstants() const { return m_billboard; }
  const CB_GS_ViewProjection& GetViewProjectionConstants() const { return m_viewProjection; }

 private:
  void Build(SmokeComponent* component);
  // The actor's smoke component, or null when the actor or the component is gone.
  SmokeComponent* FindComponent(std::shared_ptr<Actor>& actor);

  std::shared_ptr<VertexShader> m_vertexShader;
  std::shared_ptr<GeometryShader> m_geometryShader;
  std::shared_ptr<PixelShader> m_pixelShader;
  UINT m_vertexStride = sizeof(SmokeVertex);
  UINT m_vertexCount = 0;
  // The most vertices the buffer holds; a frame never uploads more.
  UINT m_vertexCapacity = 0;
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_vertexBuffer;
  ID3D10Blob* m_vertexShaderBlob = nullptr;
  ID3D11VertexShader* m_vertexShaderInterface = nullptr;
  ID3D10Blob* m_geometryShaderBlob = nullptr;
  ID3D11GeometryShader* m_geometryShaderInterface = nullptr;
  ID3D10Blob* m_pixelShaderBlob = nullptr;
  ID3D11PixelShader* m_pixelShaderInterface = nullptr;
  MaterialTexture m_atlas;
  ID3D11ShaderResourceView* m_atlasView = nullptr;
  UINT m_textureSlot = 0;
  ID3D11InputLayout* m_inputLayout = nullptr;
  D3D11_PRIMITIVE_TOPOLOGY m_topology = D3D11_PRIMITIVE_TOPOLOGY_POINTLIST;
  Microsoft::WRL::ComPtr<ID3D11SamplerState> m_sampler;
  Microsoft::WRL::ComPtr<ID3D11DepthStencilState> m_depthStencilState;
  Microsoft::WRL::ComPtr<ID3D11RasterizerState> m_rasterizerState;
  Microsoft::WRL::ComPtr<ID3D11BlendState> m_blendState;
  UINT m_worldBufferSlot = 0;
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_worldBuffer;
  UINT m_billboardBufferSlot = 0;
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_billboardBuffer;
  UINT m_viewProjectionBufferSlot = 1;
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_viewProjectionBuffer;
  UINT m_pixelBufferSlot = 0;
  float m_inverseAtlasWidth = 1.0f;
  float m_inverseAtlasHeight = 1.0f;
  // Kept between frames so that a frame reuses their storage.
  std::vector<SmokeVertex> m_vertices;
  CB_VS_World m_world{};
  CB_GS_Billboard m_billboard{};
  CB_GS_ViewProjection m_viewProjection{};
};

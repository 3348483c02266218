#pragma once
// One mesh of a MeshRenderLightComponent's model, drawn with direct Direct3D
// calls: lit by up to three directional, three point and three spot lights,
// fogged with the engine options' fog, shadowed through the scene's shadow
// map, with a normal (or height) map and a specular map where the mesh has
// them and the texture transform of the actor's sprite-sheet animation. It is
// also drawn into the shadow map, depth only, in the scene's shadow pass.
//
// The node keeps no pointer to its component: every frame it finds its actor
// through its ancestors and the component by name, and a frame in which
// either is gone draws nothing.
#include <array>
#include <memory>

#include "bindable/cb_vs_vertex_shader.h"
#include "graphics/vertex.h"
#include "nodes/cb_ps_lights_and_fog.h"
#include "nodes/scene_node.h"
#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"

class MeshRenderLightComponent;
class PixelShader;
class VertexShader;

class D3D11LightPipeline : public SceneNode {
 public:
  // One pixel-shader texture slot: where its view pointer lives, the slot, and
  // whether the mesh has a texture for it (an unbound slot keeps what an
  // earlier draw left there).
  struct TextureEntry {
    ID3D11ShaderResourceView* const* view = nullptr;
    UINT slot = 0;
    bool bound = false;
  };
  static constexpr int kTextureSlots = 4;
  static constexpr UINT kDiffuseSlot = 0;
  static constexpr UINT kNormalOrHeightSlot = 1;
  static constexpr UINT kShadowMapSlot = 2;
  static constexpr UINT kSpecularSlot = 3;

  // What the pixel stage finds at texture slot 1, told to it through the
  // material image's fourth colour (x), with the specular map's presence (y).
  enum SlotOneKind : int { SlotOne_None = 0, SlotOne_NormalMap = 1, SlotOne_HeightMap = 2 };

  // Throws COMException when Direct3D refuses a buffer or state; a shader that
  // cannot be loaded is reported by the shader object and building goes on.
  D3D11LightPipeline(int meshId, MeshRenderLightComponent* component, DirectX::FXMMATRIX toWorld,
                     DirectX::CXMMATRIX fromWorld, bool calculateFromWorld);
  D3D11LightPipeline(int meshId, MeshRenderLightComponent* component, const DirectX::XMFLOAT4X4* toWorld);
  ~D3D11LightPipeline() override;

  // Nodes below a pipeline are not updated.
  HRESULT VUpdate(Scene* scene, float elapsedSeconds) override { return S_OK; }
  // Pushes the node's matrix, then fills and uploads both constant buffers.
  // S_FALSE, with the matrix pushed and nothing uploaded, when the actor or
  // its component is gone: the scene walk then skips the draw.
  HRESULT VPreRender(Scene* scene) override;
  HRESULT VRender(Scene* scene) override;
  HRESULT VPostRender(Scene* scene) override;

  // The shadow pass: the light's matrices and black colours into the vertex
  // image, then a depth draw with the shadow manager's shader and states.
  HRESULT VShadowPreRender(Scene* scene) override;
  HRESULT VShadowRender(Scene* scene) override;
  HRESULT VShadowPostRender(Scene* scene) override;

  int GetMeshId() const { return m_meshId; }
  const TextureEntry& GetTextureEntry(int index) const { return m_textures.at(static_cast<std::size_t>(index)); }
  UINT GetIndexCount() const { return m_indexCount; }
  UINT GetVertexCount() const { return m_vertexCount; }
  // The images last uploaded (or given at creation).
  const CB_VS_VertexShader& GetVertexConstants() const { return m_vertexConstants; }
  const CB_PS_LightsAndFog& GetLightConstants() const { return m_lightConstants; }

 private:
  void Build(MeshRenderLightComponent* component);
  // The actor's component, or null when the actor or the component is gone.
  MeshRenderLightComponent* FindComponent(std::shared_ptr<Actor>& actor);
  // `function` and `line` name the caller, where a failed map is reported.
  void Upload(ID3D11DeviceContext* context, ID3D11Buffer* buffer, const void* image, std::size_t size,
              const char* function, int line);

  std::shared_ptr<VertexShader> m_vertexShader;
  std::shared_ptr<PixelShader> m_pixelShader;
  int m_meshId;
  UINT m_vertexStride = sizeof(Vertex);
  UINT m_vertexCount = 0;
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_vertexBuffer;
  UINT m_indexCount = 0;
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_indexBuffer;
  ID3D11VertexShader* m_vertexShaderInterface = nullptr;
  ID3D11PixelShader* m_pixelShaderInterface = nullptr;
  std::array<TextureEntry, kTextureSlots> m_textures;
  // Texture slot 2 points here; refreshed from the shadow manager at every pre-render.
  ID3D11ShaderResourceView* m_shadowMapView = nullptr;
  ID3D11InputLayout* m_inputLayout = nullptr;
  D3D11_PRIMITIVE_TOPOLOGY m_topology = D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST;
  // Pixel slots 0 (diffuse), 1 (normal or height), 2 (shadow comparison) and 3 (specular).
  std::array<Microsoft::WRL::ComPtr<ID3D11SamplerState>, kTextureSlots> m_samplers;
  Microsoft::WRL::ComPtr<ID3D11DepthStencilState> m_depthStencilState;
  Microsoft::WRL::ComPtr<ID3D11RasterizerState> m_rasterizerState;
  Microsoft::WRL::ComPtr<ID3D11BlendState> m_blendState;
  UINT m_vertexBufferVertexSlot = 0;
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_vertexConstantBuffer;
  UINT m_vertexBufferPixelSlot = 0;
  UINT m_lightBufferPixelSlot = 1;
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_lightConstantBuffer;
  // What the texture table tells the pixel stage (the material image's fourth colour).
  DirectX::XMFLOAT4 m_textureFlags{0.0f, 0.0f, 0.0f, 0.0f};
  CB_VS_VertexShader m_vertexConstants{};
  CB_PS_LightsAndFog m_lightConstants{};
};

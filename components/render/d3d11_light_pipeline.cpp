/*
 * Draws one mesh of a MeshRenderLightComponent, chosen by id, with lights, fog, a shadow map and
 * up to three material textures, with blending off. Build copies the mesh into default-usage
 * vertex and index buffers, loads the two shaders, picks the material textures for four pixel
 * slots and creates the samplers, states and two dynamic constant buffers. For each frame,
 * VPreRender finds the component through the actor, fills the vertex and lights-and-fog constants
 * from the camera, material and scene and uploads them, and VRender binds and draws. The shadow
 * pass writes a light-space image into the same vertex constants in VShadowPreRender, so each
 * render draws with whichever pre-render ran last, and VShadowRender then draws depth and tells
 * the shadow manager.
 */
#include "components/render/d3d11_light_pipeline.h"


#include "actors/actor.h"
#include "components/render/mesh_render_light_component.h"
#include "components/render/pipeline_states.h"
#include "components/render/sprite_texture_transform.h"
#include "engine/d3d_renderer11/d3d_renderer11.h"
#include "engine/engine.h"
#include "engine/lock_weak.h"
#include "foundation/string_helpers.h"
#include "graphics/pixel_shader.h"
#include "graphics/shader_desc.h"
#include "graphics/texture_type.h"
#include "graphics/vertex_shader.h"
#include "nodes/camera_node.h"
#include "nodes/light_manager.h"
#include "nodes/scene.h"
#include "nodes/shadow_manager.h"

using namespace DirectX;

namespace {

constexpr const char* kConstructorName = "D3D11LightPipeline::D3D11LightPipeline";
constexpr const char* kPreRenderName = "D3D11LightPipeline::VPreRender";
constexpr const char* kShadowPreRenderName = "D3D11LightPipeline::VShadowPreRender";

// Supplies this file's name, so the calls below give only the message, method and line.
void ThrowIfFailed(HRESULT hr, const char* message, const char* function, int line) {
  pipeline_states::ThrowIfFailed(hr, message, __FILE__, function, line);
}

using pipeline_states::BlendOffDesc;
using pipeline_states::EngineRenderer;
using pipeline_states::ShadowSamplerDesc;
using pipeline_states::TextureSamplerDesc;

// May be null; each draw and pre-render then returns S_OK without touching the device.
ID3D11DeviceContext* RendererContext() { return pipeline_states::EngineContext(); }

// Computed once: every pipeline looks its component up before every draw.
ComponentTypeId LightComponentId() {
  // The function-local static is initialised on the first call only, and C++ makes that
  // thread-safe.
  static const ComponentTypeId id = ActorComponent::ComponentIdFromName(MeshRenderLightComponent::g_Name);
  return id;
}

XMFLOAT4X4 Stored(FXMMATRIX matrix) {
  XMFLOAT4X4 stored;
  XMStoreFloat4x4(&stored, matrix);
  return stored;
}

// Constant buffers take plain XMFLOAT4X4 values; the transpose matches the other matrices written
// to them, which come from "Transposed" getters.
XMFLOAT4X4 StoredTransposed(FXMMATRIX matrix) { return Stored(XMMatrixTranspose(matrix)); }

}  // namespace

// m_meshId is set in the initializer list before the body runs, which Build needs because it picks
// the mesh by that id.
D3D11LightPipeline::D3D11LightPipeline(int meshId, MeshRenderLightComponent* component, FXMMATRIX toWorld,
                                       CXMMATRIX fromWorld, bool calculateFromWorld)
    : SceneNode(nullptr, RenderPass_Actor, toWorld, fromWorld, calculateFromWorld), m_meshId(meshId) {
  Build(component);
}

D3D11LightPipeline::D3D11LightPipeline(int meshId, MeshRenderLightComponent* component, const XMFLOAT4X4* toWorld)
    : D3D11LightPipeline(meshId, component, XMLoadFloat4x4(toWorld), XMMatrixIdentity(), true) {}

D3D11LightPipeline::~D3D11LightPipeline() = default;

void D3D11LightPipeline::Build(MeshRenderLightComponent* component) {
  D3DRenderer11* renderer = EngineRenderer();
  ID3D11Device* device = renderer != nullptr ? renderer->GetDevice() : nullptr;
  // GetMeshData returns a reference, so the id must name a mesh the component has. Texture views
  // taken below point into this data, so it must outlive the node.
  MeshData& data = component->GetMeshData(m_meshId);
  const std::vector<Vertex>& vertices = data.GetVertices();
  const std::vector<DWORD>& indices = data.GetIndices();
  // The counts and buffers are fixed here: both buffers are default usage and never rewritten, so
  // later changes to the mesh do not reach them.
  m_vertexCount = static_cast<UINT>(vertices.size());
  m_indexCount = static_cast<UINT>(indices.size());
  if (device == nullptr) {
    ThrowIfFailed(E_POINTER, "Failed to create vertex buffer", kConstructorName, __LINE__);
  }

  D3D11_BUFFER_DESC vertexDesc{};
  // With a 32-byte vertex, 24 vertices would give 768 bytes.
  vertexDesc.ByteWidth = m_vertexStride * m_vertexCount;
  vertexDesc.Usage = D3D11_USAGE_DEFAULT;
  vertexDesc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
  vertexDesc.StructureByteStride = m_vertexStride;
  D3D11_SUBRESOURCE_DATA vertexData{vertices.data(), 0, 0};
  ThrowIfFailed(device->CreateBuffer(&vertexDesc, &vertexData, &m_vertexBuffer), "Failed to create vertex buffer",
                kConstructorName, __LINE__);

  D3D11_BUFFER_DESC indexDesc{};
  // Indices are 32-bit DWORDs, to match the R32_UINT format that VRender and VShadowRender bind
  // them with; if one changed without the other, the indices would be misread.
  indexDesc.ByteWidth = static_cast<UINT>(sizeof(DWORD)) * m_indexCount;
  indexDesc.Usage = D3D11_USAGE_DEFAULT;
  indexDesc.BindFlags = D3D11_BIND_INDEX_BUFFER;
  indexDesc.StructureByteStride = sizeof(DWORD);
  D3D11_SUBRESOURCE_DATA indexData{indices.data(), 0, 0};
  ThrowIfFailed(device->CreateBuffer(&indexDesc, &indexData, &m_indexBuffer), "Failed to create index buffer",
                kConstructorName, __LINE__);

  // Each shader object reports its own failure; the node is built with what loaded.
  m_vertexShader = std::make_shared<VertexShader>();
  m_vertexShader->Initialize(device, ShaderDesc()
                                         .SetFilePath(ToWide(component->GetVertexShaderName()))
                                         .SetInputLayout(component->GetInputLayout()));
  m_pixelShader = std::make_shared<PixelShader>();
  m_pixelShader->Initialize(device, ShaderDesc().SetFilePath(ToWide(component->GetPixelShaderName())));
  m_vertexShaderInterface = m_vertexShader->GetShader();
  m_pixelShaderInterface = m_pixelShader->GetShader();

  // Slot 0: the first diffuse texture, when the material has one at all.
  m_textures[0].slot = kDiffuseSlot;
  // Only the first diffuse texture is used. With none, the entry stays unbound and VRender leaves
  // that slot as it finds it.
  if (const std::vector<MaterialTexture>* diffuse = data.FindTextures(TextureType_Diffuse);
      diffuse != nullptr && !diffuse->empty()) {
    m_textures[0].view = diffuse->front().GetTextureResourceViewAddress();
    m_textures[0].bound = true;
  }
  // Slot 1: a normal map before a height map.
  m_textures[1].slot = kNormalOrHeightSlot;
  const std::vector<MaterialTexture>* normals = data.FindTextures(TextureType_Normals);
  const std::vector<MaterialTexture>* heights = data.FindTextures(TextureType_Height);
  // A material with both maps binds its normal map and sets flag x to SlotOne_NormalMap. With
  // neither, slot 1 is unbound and flag x keeps whatever it held.
  if (normals != nullptr && !normals->empty()) {
    m_textures[1].view = normals->front().GetTextureResourceViewAddress();
    m_textures[1].bound = true;
    m_textureFlags.x = static_cast<float>(SlotOne_NormalMap);
  } else if (heights != nullptr && !heights->empty()) {
    m_textures[1].view = heights->front().GetTextureResourceViewAddress();
    m_textures[1].bound = true;
    m_textureFlags.x = static_cast<float>(SlotOne_HeightMap);
  }
  // Slot 2: the shadow map, whatever view the shadow manager holds at the time.
  m_textures[2].slot = kShadowMapSlot;
  // Keeping the member's address rather than a view means each bind reads m_shadowMapView as it is
  // then, and VPreRender refreshes that value every frame.
  m_textures[2].view = &m_shadowMapView;
  m_textures[2].bound = true;
  // Slot 3: the first specular map.
  m_textures[3].slot = kSpecularSlot;
  if (const std::vector<MaterialTexture>* specular = data.FindTextures(TextureType_Specular);
      specular != nullptr && !specular->empty()) {
    m_textures[3].view = specular->front().GetTextureResourceViewAddress();
    m_textures[3].bound = true;
    // The flags reach the shaders through fourthColor in VPreRender.
    m_textureFlags.y = 1.0f;
  }

  m_inputLayout = m_vertexShader->GetInputLayout();
  m_topology = D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST;

  const D3D11_SAMPLER_DESC textureSampler = TextureSamplerDesc();
  const D3D11_SAMPLER_DESC shadowSampler = ShadowSamplerDesc();
  // Sampler i is made from the i-th description here and bound to sampler slot i in VRender, so
  // the third slot gets the shadow description and the other slots the texture one.
  const D3D11_SAMPLER_DESC* samplerDescs[kTextureSlots] = {&textureSampler, &textureSampler, &shadowSampler,
                                                           &textureSampler};
  for (int i = 0; i < kTextureSlots; ++i) {
    ThrowIfFailed(device->CreateSamplerState(samplerDescs[i], &m_samplers[static_cast<std::size_t>(i)]),
                  "Failed to create sampler state", kConstructorName, __LINE__);
  }
  const D3D11_DEPTH_STENCIL_DESC depthStencil = pipeline_states::DepthStencilDesc(D3D11_COMPARISON_LESS);
  ThrowIfFailed(device->CreateDepthStencilState(&depthStencil, &m_depthStencilState),
                "Failed to create depth stencil state", kConstructorName, __LINE__);
  const D3D11_RASTERIZER_DESC rasterizer = pipeline_states::RasterizerDesc(D3D11_CULL_BACK);
  ThrowIfFailed(device->CreateRasterizerState(&rasterizer, &m_rasterizerState), "Failed to create rasterizer state",
                kConstructorName, __LINE__);
  const D3D11_BLEND_DESC blend = BlendOffDesc();
  ThrowIfFailed(device->CreateBlendState(&blend, &m_blendState), "Failed to create blend state.", kConstructorName,
                __LINE__);

  // These are only the initial images: both pre-render methods reset and rewrite them before every
  // upload.
  m_vertexConstants = pipeline_states::IdentityVertexConstants();
  m_lightConstants = pipeline_states::DefaultLightsAndFog();
  // One description serves both buffers, and only ByteWidth changes between the two creations.
  // Dynamic usage with CPU write lets the images be uploaded again every frame.
  D3D11_BUFFER_DESC constantDesc{};
  constantDesc.Usage = D3D11_USAGE_DYNAMIC;
  constantDesc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
  constantDesc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
  constantDesc.StructureByteStride = 0;
  constantDesc.ByteWidth = sizeof(CB_VS_VertexShader);
  D3D11_SUBRESOURCE_DATA vertexConstantData{&m_vertexConstants, 0, 0};
  ThrowIfFailed(device->CreateBuffer(&constantDesc, &vertexConstantData, &m_vertexConstantBuffer),
                "Failed to create constant buffer", kConstructorName, __LINE__);
  constantDesc.ByteWidth = sizeof(CB_PS_LightsAndFog);
  D3D11_SUBRESOURCE_DATA lightConstantData{&m_lightConstants, 0, 0};
  ThrowIfFailed(device->CreateBuffer(&constantDesc, &lightConstantData, &m_lightConstantBuffer),
                "Failed to create constant buffer", kConstructorName, __LINE__);
}

// Writes the actor into the caller's pointer, so the caller keeps the returned component alive
// while it uses it.
MeshRenderLightComponent* D3D11LightPipeline::FindComponent(std::shared_ptr<Actor>& actor) {
  actor = FindActor(VFindActorId());
  if (!actor) return nullptr;
  // The actor owns its components, so the pointer lives as long as `actor` is held.
  return LockWeak(actor->GetComponentById<MeshRenderLightComponent>(LightComponentId())).get();
}

// Wraps the shared upload with the constant-buffer message and this file's name; callers pass the
// method and line.
void D3D11LightPipeline::Upload(ID3D11DeviceContext* context, ID3D11Buffer* buffer, const void* image, std::size_t size,
                                const char* function, int line) {
  pipeline_states::Upload(context, buffer, image, size, "Failed to update constant buffer", __FILE__, function, line);
}

HRESULT D3D11LightPipeline::VPreRender(Scene* scene) {
  std::shared_ptr<Actor> actor;
  MeshRenderLightComponent* component = FindComponent(actor);
  // The base pre-render runs before the checks, so it happens even when the frame returns S_FALSE.
  SceneNode::VPreRender(scene);
  const std::shared_ptr<CameraNode> camera = scene->GetCamera();
  // FindMeshData can yield null, unlike the GetMeshData reference used when building; a missing
  // mesh or camera skips the frame.
  MeshData* data = component != nullptr ? component->FindMeshData(m_meshId) : nullptr;
  if (data == nullptr || !camera) return S_FALSE;

  ShadowManager* shadow = scene->GetShadowManager();
  // With no shadow manager the view becomes null, so the slot-2 entry binds no shadow map, and
  // shadowTransform below stays zero.
  m_shadowMapView = shadow != nullptr ? shadow->GetShadowMapView() : nullptr;

  // Rebuilt from zero every frame: no field carries a value from an earlier frame.
  m_vertexConstants = CB_VS_VertexShader{};
  m_vertexConstants.worldViewProjection = camera->GetWorldViewProjectionTransposed(scene);
  m_vertexConstants.worldInverse = scene->GetTopInverse();
  m_vertexConstants.world = scene->GetTopTransposed();
  if (shadow != nullptr) m_vertexConstants.shadowTransform = shadow->GetWorldShadowTransformTransposed(scene);
  const MeshMaterial& material = data->GetMaterial();
  // Ambient alpha comes from the component's colour, not the material. A colour with w 0.5 gives
  // 0.5 whatever the material holds.
  m_vertexConstants.ambient = material.ambient;
  m_vertexConstants.ambient.w = component->GetColor().w;
  m_vertexConstants.diffuse = material.diffuse;
  m_vertexConstants.specular = material.specular;
  // fourthColor carries the texture flags worked out in Build.
  m_vertexConstants.fourthColor = m_textureFlags;
  // The texture transform comes from the actor, which is why FindComponent hands the actor back.
  // It is uploaded transposed.
  const XMFLOAT4X4 textureTransform = sprite_texture_transform::Of(actor.get());
  m_vertexConstants.textureTransform = StoredTransposed(XMLoadFloat4x4(&textureTransform));

  m_lightConstants = CB_PS_LightsAndFog{};
  // The light manager fills the reset image first. The fog fields are then written from the engine
  // options when an engine exists; otherwise they stay zero.
  scene->GetLightManager()->FillLightBuffer(&m_lightConstants);
  if (g_engine != nullptr) {
    const EngineOptions& options = g_engine->GetOptions();
    m_lightConstants.fogStart = options.FogStart;
    m_lightConstants.fogRange = options.FogRange;
    m_lightConstants.fogColor = options.FogColor;
  }
  m_lightConstants.eyePosition = camera->GetPosition();

  ID3D11DeviceContext* context = RendererContext();
  // With no context the images are updated but not uploaded, and the frame still reports S_OK.
  if (context == nullptr) return S_OK;
  Upload(context, m_vertexConstantBuffer.Get(), &m_vertexConstants, sizeof(m_vertexConstants), kPreRenderName,
         __LINE__);
  Upload(context, m_lightConstantBuffer.Get(), &m_lightConstants, sizeof(m_lightConstants), kPreRenderName, __LINE__);
  return S_OK;
}

HRESULT D3D11LightPipeline::VRender(Scene* scene) {
  ID3D11DeviceContext* context = RendererContext();
  if (context == nullptr) return S_OK;
  const UINT offset = 0;
  ID3D11Buffer* vertexBuffer = m_vertexBuffer.Get();
  context->IASetVertexBuffers(0, 1, &vertexBuffer, &m_vertexStride, &offset);
  context->IASetIndexBuffer(m_indexBuffer.Get(), DXGI_FORMAT_R32_UINT, 0);
  context->VSSetShader(m_vertexShaderInterface, nullptr, 0);
  context->PSSetShader(m_pixelShaderInterface, nullptr, 0);
  // Only bound entries are set; an unbound slot keeps whatever an earlier draw left in it.
  for (const TextureEntry& entry : m_textures) {
    if (entry.bound) context->PSSetShaderResources(entry.slot, 1, entry.view);
  }
  context->IASetInputLayout(m_inputLayout);
  context->IASetPrimitiveTopology(m_topology);
  // Sets all four samplers in slot order, matching the order they were created in Build.
  for (UINT slot = 0; slot < kTextureSlots; ++slot) {
    ID3D11SamplerState* sampler = m_samplers[slot].Get();
    context->PSSetSamplers(slot, 1, &sampler);
  }
  context->OMSetDepthStencilState(m_depthStencilState.Get(), 1);
  context->RSSetState(m_rasterizerState.Get());
  const float blendFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  context->OMSetBlendState(m_blendState.Get(), blendFactor, 0xFFFFFFFF);
  ID3D11Buffer* vertexConstants = m_vertexConstantBuffer.Get();
  ID3D11Buffer* lightConstants = m_lightConstantBuffer.Get();
  // One vertex-constant buffer serves both the vertex and pixel stages, each at its own slot; the
  // pixel stage also gets the lights and fog.
  context->VSSetConstantBuffers(m_vertexBufferVertexSlot, 1, &vertexConstants);
  context->PSSetConstantBuffers(m_vertexBufferPixelSlot, 1, &vertexConstants);
  context->PSSetConstantBuffers(m_lightBufferPixelSlot, 1, &lightConstants);
  // Draws every index from the start of both buffers; a zero count draws nothing.
  context->DrawIndexed(m_indexCount, 0, 0);
  return S_OK;
}

HRESULT D3D11LightPipeline::VPostRender(Scene* scene) { return SceneNode::VPostRender(scene); }

// Reuses m_vertexConstants and its buffer, so until the next VPreRender the buffer holds the
// light-space image.
HRESULT D3D11LightPipeline::VShadowPreRender(Scene* scene) {
  std::shared_ptr<Actor> actor;
  MeshRenderLightComponent* component = FindComponent(actor);
  SceneNode::VShadowPreRender(scene);
  ShadowManager* shadow = scene->GetShadowManager();
  // Needs neither a camera nor the mesh data, and returns S_FALSE with nothing uploaded when the
  // component or shadow manager is gone.
  if (component == nullptr || shadow == nullptr) return S_FALSE;

  const XMMATRIX world = scene->GetTopXM();
  // The colours are black and opaque; the shadow and texture transforms are left at zero.
  m_vertexConstants = CB_VS_VertexShader{};
  // Row-vector order: world, then light view, then light projection, transposed as stored.
  m_vertexConstants.worldViewProjection =
      StoredTransposed(world * shadow->GetLightViewXM() * shadow->GetLightProjectionXM());
  m_vertexConstants.worldInverse = scene->GetTopInverseTransposed();
  m_vertexConstants.world = scene->GetTopTransposed();
  const XMFLOAT4 black(0.0f, 0.0f, 0.0f, 1.0f);
  m_vertexConstants.ambient = black;
  m_vertexConstants.diffuse = black;
  m_vertexConstants.specular = black;

  ID3D11DeviceContext* context = RendererContext();
  // With no context the image is updated but not uploaded.
  if (context == nullptr) return S_OK;
  Upload(context, m_vertexConstantBuffer.Get(), &m_vertexConstants, sizeof(m_vertexConstants), kShadowPreRenderName,
         __LINE__);
  return S_OK;
}

HRESULT D3D11LightPipeline::VShadowRender(Scene* scene) {
  ID3D11DeviceContext* context = RendererContext();
  // Unlike VRender, this skips a mesh with no indices, so such a mesh never marks the shadow map
  // as cast.
  if (context == nullptr || m_indexCount == 0) return S_OK;
  const UINT offset = 0;
  ID3D11Buffer* vertexBuffer = m_vertexBuffer.Get();
  context->IASetVertexBuffers(0, 1, &vertexBuffer, &m_vertexStride, &offset);
  context->IASetIndexBuffer(m_indexBuffer.Get(), DXGI_FORMAT_R32_UINT, 0);
  // Binds only the diffuse texture and sampler 0; the other slots and the shaders stay as an
  // earlier draw left them.
  if (m_textures[0].bound) context->PSSetShaderResources(m_textures[0].slot, 1, m_textures[0].view);
  context->IASetInputLayout(m_inputLayout);
  context->IASetPrimitiveTopology(m_topology);
  ID3D11SamplerState* sampler = m_samplers[0].Get();
  context->PSSetSamplers(0, 1, &sampler);
  ID3D11Buffer* vertexConstants = m_vertexConstantBuffer.Get();
  // Only the vertex stage gets constants in this pass.
  context->VSSetConstantBuffers(m_vertexBufferVertexSlot, 1, &vertexConstants);
  context->DrawIndexed(m_indexCount, 0, 0);
  // The map now holds this mesh's depth: the next pass must clear it.
  if (ShadowManager* shadow = scene->GetShadowManager()) shadow->NoteShadowCast();
  return S_OK;
}

HRESULT D3D11LightPipeline::VShadowPostRender(Scene* scene) { return SceneNode::VShadowPostRender(scene); }

/*
 * Draws one mesh of a StatsRenderComponent as a lit, shadow-receiving Direct3D 11 scene node.
 * Build runs from the constructor and does the one-time setup: it copies the mesh's vertices and
 * indices into GPU buffers, loads the component's named shaders, picks a diffuse texture and a
 * normal or height texture, and creates the samplers, fixed states and two dynamic constant
 * buffers. Each frame, VPreRender finds the component again through the actor id, fills the vertex
 * and light constants from the camera, scene, shadow manager and material, and uploads them.
 * VRender then binds everything and issues one indexed draw, so it relies on VPreRender having run
 * first.
 */
#include "components/render/d3d11_stat_pipeline.h"

#include "actors/actor.h"
#include "components/render/pipeline_states.h"
#include "components/render/stats_render_component.h"
#include "engine/lock_weak.h"
#include "foundation/identity_float4x4.h"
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
using pipeline_states::ThrowIfFailed;

namespace {

// Build also reports its failures under this name, since it runs only from the constructor.
constexpr const char* kConstructorName = "D3D11StatPipeline::D3D11StatPipeline";
constexpr const char* kPreRenderName = "D3D11StatPipeline::VPreRender";

// The values the lit pixel stage reads from the fourth colour for slot 1.
constexpr float kSlotOneNormalMap = 1.0f;
// Build stores one of these in m_textureFlags.x, which VPreRender passes on as fourthColor.
constexpr float kSlotOneHeightMap = 2.0f;

// The id is computed on the first call and reused on every later frame.
ComponentTypeId StatsComponentId() {
  static const ComponentTypeId id = ActorComponent::ComponentIdFromName(StatsRenderComponent::g_Name);
  return id;
}

// Returns null when the type has no list or an empty one; when a type has several textures, only
// the first is used.
const MaterialTexture* FirstTexture(MeshData& data, int type) {
  const std::vector<MaterialTexture>* textures = data.FindTextures(type);
  return textures != nullptr && !textures->empty() ? &textures->front() : nullptr;
}

}  // namespace

D3D11StatPipeline::D3D11StatPipeline(int meshId, StatsRenderComponent* component, FXMMATRIX toWorld,
                                     CXMMATRIX fromWorld, bool calculateFromWorld)
    : SceneNode(nullptr, RenderPass_Actor, toWorld, fromWorld, calculateFromWorld), m_meshId(meshId) {
  // Build reads m_meshId, which the initializer list has already set.
  Build(component);
}

D3D11StatPipeline::D3D11StatPipeline(int meshId, StatsRenderComponent* component, const XMFLOAT4X4* toWorld)
    : D3D11StatPipeline(meshId, component, XMLoadFloat4x4(toWorld), XMMatrixIdentity(), true) {}

D3D11StatPipeline::~D3D11StatPipeline() = default;

void D3D11StatPipeline::Build(StatsRenderComponent* component) {
  ID3D11Device* device = pipeline_states::EngineDevice();
  MeshData& data = component->GetMeshData(m_meshId);
  const std::vector<Vertex>& vertices = data.GetVertices();
  const std::vector<DWORD>& indices = data.GetIndices();
  // Both counts are kept for VRender, which draws m_indexCount indices.
  m_vertexCount = static_cast<UINT>(vertices.size());
  m_indexCount = static_cast<UINT>(indices.size());
  // A missing device throws before any buffer is created, so no partial set of resources is left
  // behind.
  if (device == nullptr) ThrowIfFailed(E_POINTER, "Failed to create vertex buffer", __FILE__, kConstructorName, __LINE__);

  D3D11_BUFFER_DESC vertexDesc{};
  // The size is stride times count: for example, a 32-byte stride and 100 vertices give 3200
  // bytes.
  vertexDesc.ByteWidth = m_vertexStride * m_vertexCount;
  vertexDesc.Usage = D3D11_USAGE_DEFAULT;
  vertexDesc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
  vertexDesc.StructureByteStride = m_vertexStride;
  // The pitch fields apply only to textures, so they stay 0 for a buffer.
  const D3D11_SUBRESOURCE_DATA vertexData{vertices.data(), 0, 0};
  ThrowIfFailed(device->CreateBuffer(&vertexDesc, &vertexData, &m_vertexBuffer), "Failed to create vertex buffer",
                __FILE__, kConstructorName, __LINE__);

  D3D11_BUFFER_DESC indexDesc{};
  // Each index takes 4 bytes (36 indices need 144 bytes), which matches the R32_UINT format
  // VRender binds.
  indexDesc.ByteWidth = static_cast<UINT>(sizeof(DWORD)) * m_indexCount;
  indexDesc.Usage = D3D11_USAGE_DEFAULT;
  indexDesc.BindFlags = D3D11_BIND_INDEX_BUFFER;
  indexDesc.StructureByteStride = sizeof(DWORD);
  const D3D11_SUBRESOURCE_DATA indexData{indices.data(), 0, 0};
  ThrowIfFailed(device->CreateBuffer(&indexDesc, &indexData, &m_indexBuffer), "Failed to create index buffer",
                __FILE__, kConstructorName, __LINE__);

  m_vertexShader = std::make_shared<VertexShader>();
  m_vertexShader->Initialize(device, ShaderDesc()
                                         .SetFilePath(ToWide(component->GetVertexShaderName()))
                                         .SetInputLayout(component->GetInputLayout()));
  m_pixelShader = std::make_shared<PixelShader>();
  m_pixelShader->Initialize(device, ShaderDesc().SetFilePath(ToWide(component->GetPixelShaderName())));
  // The raw interfaces are cached for VRender, and the shader objects held in members keep them
  // valid.
  m_vertexShaderInterface = m_vertexShader->GetShader();
  m_pixelShaderInterface = m_pixelShader->GetShader();

  m_textures[0].slot = kDiffuseSlot;
  if (const MaterialTexture* diffuse = FirstTexture(data, TextureType_Diffuse)) {
    m_textures[0].view = diffuse->GetTextureResourceViewAddress();
    m_textures[0].bound = true;
  }
  m_textures[1].slot = kNormalOrHeightSlot;
  if (const MaterialTexture* normals = FirstTexture(data, TextureType_Normals)) {
    m_textures[1].view = normals->GetTextureResourceViewAddress();
    m_textures[1].bound = true;
    // A normal map takes precedence; the height map is looked at only when the mesh has no normal
    // texture.
    m_textureFlags.x = kSlotOneNormalMap;
  } else if (const MaterialTexture* height = FirstTexture(data, TextureType_Height)) {
    m_textures[1].view = height->GetTextureResourceViewAddress();
    m_textures[1].bound = true;
    m_textureFlags.x = kSlotOneHeightMap;
  }
  m_textures[2].slot = kShadowMapSlot;
  // The entry points at the member, not at a view. VPreRender refreshes the member every frame, so
  // VRender binds the current shadow map, or null when there is no shadow manager.
  m_textures[2].view = &m_shadowMapView;
  m_textures[2].bound = true;

  m_inputLayout = m_vertexShader->GetInputLayout();
  m_topology = D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST;

  const D3D11_SAMPLER_DESC textureSampler = pipeline_states::TextureSamplerDesc();
  const D3D11_SAMPLER_DESC shadowSampler = pipeline_states::ShadowSamplerDesc();
  // Entry i becomes sampler slot i in VRender: the two material slots share the texture sampler,
  // and slot 2 gets the shadow sampler.
  const D3D11_SAMPLER_DESC* samplerDescs[kTextureSlots] = {&textureSampler, &textureSampler, &shadowSampler};
  for (int i = 0; i < kTextureSlots; ++i) {
    ThrowIfFailed(device->CreateSamplerState(samplerDescs[i], &m_samplers[static_cast<std::size_t>(i)]),
                  "Failed to create sampler state", __FILE__, kConstructorName, __LINE__);
  }
  const D3D11_DEPTH_STENCIL_DESC depthStencil = pipeline_states::DepthStencilDesc(D3D11_COMPARISON_LESS);
  ThrowIfFailed(device->CreateDepthStencilState(&depthStencil, &m_depthStencilState),
                "Failed to create depth stencil state", __FILE__, kConstructorName, __LINE__);
  const D3D11_RASTERIZER_DESC rasterizer = pipeline_states::RasterizerDesc(D3D11_CULL_BACK);
  ThrowIfFailed(device->CreateRasterizerState(&rasterizer, &m_rasterizerState), "Failed to create rasterizer state",
                __FILE__, kConstructorName, __LINE__);
  const D3D11_BLEND_DESC blend = pipeline_states::BlendOffDesc();
  ThrowIfFailed(device->CreateBlendState(&blend, &m_blendState), "Failed to create blend state.", __FILE__,
                kConstructorName, __LINE__);

  // These defaults are the initial contents of the two dynamic buffers, so they hold valid data
  // before the first VPreRender.
  m_vertexConstants = pipeline_states::IdentityVertexConstants();
  m_lightConstants = pipeline_states::DefaultLightsAndFog();
  const D3D11_BUFFER_DESC vertexConstantDesc =
      pipeline_states::DynamicBufferDesc(sizeof(CB_VS_VertexShader), D3D11_BIND_CONSTANT_BUFFER);
  const D3D11_SUBRESOURCE_DATA vertexConstantData{&m_vertexConstants, 0, 0};
  ThrowIfFailed(device->CreateBuffer(&vertexConstantDesc, &vertexConstantData, &m_vertexConstantBuffer),
                "Failed to create constant buffer", __FILE__, kConstructorName, __LINE__);
  const D3D11_BUFFER_DESC lightConstantDesc =
      pipeline_states::DynamicBufferDesc(sizeof(CB_PS_LightsAndFog), D3D11_BIND_CONSTANT_BUFFER);
  const D3D11_SUBRESOURCE_DATA lightConstantData{&m_lightConstants, 0, 0};
  ThrowIfFailed(device->CreateBuffer(&lightConstantDesc, &lightConstantData, &m_lightConstantBuffer),
                "Failed to create constant buffer", __FILE__, kConstructorName, __LINE__);
}

// The actor comes back through the parameter, so the caller holds a reference to it while it uses
// the raw component pointer. The shared pointer from LockWeak is released at the end of the return
// statement.
StatsRenderComponent* D3D11StatPipeline::FindComponent(std::shared_ptr<Actor>& actor) {
  actor = FindActor(VFindActorId());
  if (!actor) return nullptr;
  return LockWeak(actor->GetComponentById<StatsRenderComponent>(StatsComponentId())).get();
}

HRESULT D3D11StatPipeline::VPreRender(Scene* scene) {
  std::shared_ptr<Actor> actor;
  StatsRenderComponent* component = FindComponent(actor);
  // The base pre-render runs before the early return below, so it happens every frame, just as
  // VPostRender always calls the base post-render.
  SceneNode::VPreRender(scene);
  const std::shared_ptr<CameraNode> camera = scene->GetCamera();
  MeshData* data = component != nullptr ? component->FindMeshData(m_meshId) : nullptr;
  // S_FALSE means nothing is uploaded, and the constant buffers keep whatever was uploaded last.
  if (data == nullptr || !camera) return S_FALSE;

  ShadowManager* shadow = scene->GetShadowManager();
  m_shadowMapView = shadow != nullptr ? shadow->GetShadowMapView() : nullptr;

  // The block is cleared every frame, so without a shadow manager shadowTransform stays all zero
  // instead of keeping an older value.
  m_vertexConstants = CB_VS_VertexShader{};
  m_vertexConstants.worldViewProjection = camera->GetWorldViewProjectionTransposed(scene);
  m_vertexConstants.worldInverse = scene->GetTopInverse();
  m_vertexConstants.world = scene->GetTopTransposed();
  if (shadow != nullptr) m_vertexConstants.shadowTransform = shadow->GetWorldShadowTransformTransposed(scene);
  const MeshMaterial& material = data->GetMaterial();
  m_vertexConstants.ambient = material.ambient;
  // The material's ambient colour is kept, but its alpha is replaced by the component colour's
  // alpha.
  m_vertexConstants.ambient.w = component->GetColor().w;
  m_vertexConstants.diffuse = material.diffuse;
  m_vertexConstants.specular = material.specular;
  m_vertexConstants.fourthColor = m_textureFlags;
  m_vertexConstants.textureTransform = IdentityFloat4x4();

  m_lightConstants = CB_PS_LightsAndFog{};
  // The light block is also cleared first, so any lights the manager does not write stay zero.
  scene->GetLightManager()->FillLightBuffer(&m_lightConstants);
  m_lightConstants.fogStart = component->GetFogStart();
  m_lightConstants.fogRange = component->GetFogRange();
  m_lightConstants.fogColor = component->GetFogColor();
  m_lightConstants.eyePosition = camera->GetPosition();

  ID3D11DeviceContext* context = pipeline_states::EngineContext();
  // Without a context the constants are filled but not uploaded, and the call still reports S_OK.
  if (context == nullptr) return S_OK;
  pipeline_states::Upload(context, m_vertexConstantBuffer.Get(), &m_vertexConstants, sizeof(m_vertexConstants),
                          "Failed to update constant buffer", __FILE__, kPreRenderName, __LINE__);
  pipeline_states::Upload(context, m_lightConstantBuffer.Get(), &m_lightConstants, sizeof(m_lightConstants),
                          "Failed to update constant buffer", __FILE__, kPreRenderName, __LINE__);
  return S_OK;
}

HRESULT D3D11StatPipeline::VRender(Scene* scene) {
  ID3D11DeviceContext* context = pipeline_states::EngineContext();
  if (context == nullptr) return S_OK;
  const UINT offset = 0;
  ID3D11Buffer* vertexBuffer = m_vertexBuffer.Get();
  // The stride is the same member Build used to size the vertex buffer.
  context->IASetVertexBuffers(0, 1, &vertexBuffer, &m_vertexStride, &offset);
  context->IASetIndexBuffer(m_indexBuffer.Get(), DXGI_FORMAT_R32_UINT, 0);
  context->VSSetShader(m_vertexShaderInterface, nullptr, 0);
  context->PSSetShader(m_pixelShaderInterface, nullptr, 0);
  for (const TextureEntry& entry : m_textures) {
    // An entry that is not bound sets nothing, so its slot keeps whatever the previous draw left
    // there.
    if (entry.bound) context->PSSetShaderResources(entry.slot, 1, entry.view);
  }
  context->IASetInputLayout(m_inputLayout);
  context->IASetPrimitiveTopology(m_topology);
  for (UINT slot = 0; slot < kTextureSlots; ++slot) {
    ID3D11SamplerState* sampler = m_samplers[slot].Get();
    context->PSSetSamplers(slot, 1, &sampler);
  }
  context->OMSetDepthStencilState(m_depthStencilState.Get(), 1);
  context->RSSetState(m_rasterizerState.Get());
  const float blendFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  // Every bit of the sample mask is set, so no sample is masked out.
  context->OMSetBlendState(m_blendState.Get(), blendFactor, 0xFFFFFFFF);
  ID3D11Buffer* vertexConstants = m_vertexConstantBuffer.Get();
  ID3D11Buffer* lightConstants = m_lightConstantBuffer.Get();
  context->VSSetConstantBuffers(m_vertexBufferVertexSlot, 1, &vertexConstants);
  // The vertex constants are bound to the pixel stage as well, which is how the pixel shader
  // receives the material colours and the texture flags in fourthColor.
  context->PSSetConstantBuffers(m_vertexBufferPixelSlot, 1, &vertexConstants);
  context->PSSetConstantBuffers(m_lightBufferPixelSlot, 1, &lightConstants);
  // The draw covers every index, starting from the first index and base vertex 0.
  context->DrawIndexed(m_indexCount, 0, 0);
  return S_OK;
}

HRESULT D3D11StatPipeline::VPostRender(Scene* scene) { return SceneNode::VPostRender(scene); }

/*
 * Draws the particles of one SmokeComponent as camera-facing sprites from a point list. Build
 * reads the component once to size a dynamic vertex buffer, load the vertex, geometry and pixel
 * shaders, open the atlas texture and create the fixed pipeline states and three constant buffers.
 * Each frame VPreRender finds the component again through the actor, refills and sorts the vertex
 * array, clamps it to the buffer's capacity and uploads it with the world, billboard and
 * view-projection constants. VRender then binds everything, draws the points and clears the
 * geometry stage. The two calls share m_vertexCount and the uploaded buffers, so VRender draws
 * whatever the last VPreRender left.
 */
#include "components/render/d3d11_geometry_pipeline.h"

#include <algorithm>

#include "actors/actor.h"
#include "components/render/pipeline_states.h"
#include "components/render/smoke_component.h"
#include "engine/lock_weak.h"
#include "foundation/identity_float4x4.h"
#include "foundation/string_helpers.h"
#include "graphics/geometry_shader.h"
#include "graphics/pixel_shader.h"
#include "graphics/shader_desc.h"
#include "graphics/texture_type.h"
#include "graphics/vertex_shader.h"
#include "nodes/camera_node.h"
#include "nodes/scene.h"

using namespace DirectX;
using pipeline_states::ThrowIfFailed;

namespace {

// Passed to ThrowIfFailed and Upload so that a failure reports the method it came from.
constexpr const char* kConstructorName = "D3D11GeometryPipeline::D3D11GeometryPipeline";
constexpr const char* kPreRenderName = "D3D11GeometryPipeline::VPreRender";

// Computed once: the node looks its component up before every draw.
ComponentTypeId SmokeComponentId() {
  // A function-local static is initialised on the first call only, and C++ makes that first
  // initialisation thread-safe.
  static const ComponentTypeId id = ActorComponent::ComponentIdFromName(SmokeComponent::g_Name);
  return id;
}

// One frame over an atlas of `frames` columns or rows; fewer than one would
// divide by zero (or flip the frames), so such an atlas counts as one frame.
float InverseFrameCount(int frames) { return 1.0f / static_cast<float>(std::max(frames, 1)); }

}  // namespace

// If Build throws, the node is never constructed, and the ComPtr members already filled release
// what they hold as the object unwinds.
D3D11GeometryPipeline::D3D11GeometryPipeline(SmokeComponent* component, FXMMATRIX toWorld, CXMMATRIX fromWorld,
                                             bool calculateFromWorld)
    : SceneNode(component, RenderPass_Actor, toWorld, fromWorld, calculateFromWorld) {
  Build(component);
}

D3D11GeometryPipeline::D3D11GeometryPipeline(SmokeComponent* component, const XMFLOAT4X4* toWorld)
    : D3D11GeometryPipeline(component, XMLoadFloat4x4(toWorld), XMMatrixIdentity(), true) {}

D3D11GeometryPipeline::~D3D11GeometryPipeline() = default;

void D3D11GeometryPipeline::Build(SmokeComponent* component) {
  ID3D11Device* device = pipeline_states::EngineDevice();
  // The count read here fixes the buffer size for the node's whole life: m_vertexCapacity is never
  // changed after this.
  m_vertices = component->BuildVertices();
  m_vertexCount = static_cast<UINT>(m_vertices.size());
  m_vertexCapacity = m_vertexCount;
  // Without a device, E_POINTER makes ThrowIfFailed stop the build with the same message a failed
  // CreateBuffer would give.
  if (device == nullptr) ThrowIfFailed(E_POINTER, "Failed to create vertex buffer", __FILE__, kConstructorName, __LINE__);

  // The byte width is stride times count; with a 32-byte vertex and 100 particles that would be
  // 3200 bytes. The buffer is dynamic because VPreRender rewrites it every frame.
  D3D11_BUFFER_DESC vertexDesc = pipeline_states::DynamicBufferDesc(m_vertexStride * m_vertexCount,
                                                                    D3D11_BIND_VERTEX_BUFFER);
  vertexDesc.StructureByteStride = m_vertexStride;
  // The pitch fields are zero because they apply only to textures; the buffer starts with the
  // vertices as built.
  const D3D11_SUBRESOURCE_DATA vertexData{m_vertices.data(), 0, 0};
  ThrowIfFailed(device->CreateBuffer(&vertexDesc, &vertexData, &m_vertexBuffer), "Failed to create vertex buffer",
                __FILE__, kConstructorName, __LINE__);

  // Each shader object reports its own failure; the node is built with what loaded.
  m_vertexShader = std::make_shared<VertexShader>();
  m_vertexShader->Initialize(device, ShaderDesc()
                                         .SetFilePath(ToWide(component->GetVertexShaderName()))
                                         .SetInputLayout(component->GetInputLayout()));
  m_geometryShader = std::make_shared<GeometryShader>();
  m_geometryShader->Initialize(device, ShaderDesc().SetFilePath(ToWide(component->GetGeometryShaderName())));
  m_pixelShader = std::make_shared<PixelShader>();
  m_pixelShader->Initialize(device, ShaderDesc().SetFilePath(ToWide(component->GetPixelShaderName())));
  // These raw pointers are held by the shader objects, which the shared pointers above keep alive
  // as long as the node.
  m_vertexShaderBlob = m_vertexShader->GetBlob();
  m_vertexShaderInterface = m_vertexShader->GetShader();
  m_geometryShaderBlob = m_geometryShader->GetBlob();
  m_geometryShaderInterface = m_geometryShader->GetShader();
  m_pixelShaderBlob = m_pixelShader->GetBlob();
  m_pixelShaderInterface = m_pixelShader->GetShader();

  m_atlas = MaterialTexture(device, component->GetAtlasName(), TextureType_Other, -1);
  // m_atlasView is read from m_atlas, a member, so the view stays valid for as long as the node
  // holds the texture.
  m_atlasView = m_atlas.GetTextureResourceView();
  m_textureSlot = 0;
  m_inputLayout = m_vertexShader->GetInputLayout();
  // Each particle is a single point that the geometry stage expands into a quad, so the topology
  // has to stay a point list.
  m_topology = D3D11_PRIMITIVE_TOPOLOGY_POINTLIST;

  const D3D11_SAMPLER_DESC sampler = pipeline_states::TextureSamplerDesc();
  ThrowIfFailed(device->CreateSamplerState(&sampler, &m_sampler), "Failed to create sampler state", __FILE__,
                kConstructorName, __LINE__);
  // Together with drawing farthest first, a LESS depth test lets nearer sprites blend over the
  // ones behind them.
  const D3D11_DEPTH_STENCIL_DESC depthStencil = pipeline_states::DepthStencilDesc(D3D11_COMPARISON_LESS);
  ThrowIfFailed(device->CreateDepthStencilState(&depthStencil, &m_depthStencilState),
                "Failed to create depth stencil state", __FILE__, kConstructorName, __LINE__);
  const D3D11_RASTERIZER_DESC rasterizer = pipeline_states::RasterizerDesc(D3D11_CULL_BACK);
  ThrowIfFailed(device->CreateRasterizerState(&rasterizer, &m_rasterizerState), "Failed to create rasterizer state",
                __FILE__, kConstructorName, __LINE__);
  const D3D11_BLEND_DESC blend = pipeline_states::AlphaBlendDesc();
  ThrowIfFailed(device->CreateBlendState(&blend, &m_blendState), "Failed to create blend state.", __FILE__,
                kConstructorName, __LINE__);

  m_worldBufferSlot = 0;
  // Only the initial image: VPreRender sets the world back to identity each frame.
  m_world.world = IdentityFloat4x4();
  const D3D11_BUFFER_DESC worldDesc = pipeline_states::DynamicBufferDesc(sizeof(CB_VS_World), D3D11_BIND_CONSTANT_BUFFER);
  const D3D11_SUBRESOURCE_DATA worldData{&m_world, 0, 0};
  ThrowIfFailed(device->CreateBuffer(&worldDesc, &worldData, &m_worldBuffer), "Failed to create constant buffer",
                __FILE__, kConstructorName, __LINE__);

  m_billboardBufferSlot = 0;
  // An atlas of 4 columns and 2 rows gives 0.25 and 0.5; both go to the shaders in
  // atlasInverseSize.
  m_inverseAtlasWidth = InverseFrameCount(component->GetAtlasWidth());
  m_inverseAtlasHeight = InverseFrameCount(component->GetAtlasHeight());
  // The eye starts at the origin with w = 1 until the first frame writes the camera's position.
  m_billboard.eyePosition = XMFLOAT4(0.0f, 0.0f, 0.0f, 1.0f);
  m_billboard.atlasInverseSize = XMFLOAT4(m_inverseAtlasWidth, m_inverseAtlasHeight, 0.0f, 0.0f);
  const D3D11_BUFFER_DESC billboardDesc =
      pipeline_states::DynamicBufferDesc(sizeof(CB_GS_Billboard), D3D11_BIND_CONSTANT_BUFFER);
  const D3D11_SUBRESOURCE_DATA billboardData{&m_billboard, 0, 0};
  ThrowIfFailed(device->CreateBuffer(&billboardDesc, &billboardData, &m_billboardBuffer),
                "Failed to create constant buffer", __FILE__, kConstructorName, __LINE__);

  // The billboard buffer takes geometry slot 0, so the view-projection buffer uses slot 1 beside
  // it.
  m_viewProjectionBufferSlot = 1;
  m_viewProjection.viewProjection = IdentityFloat4x4();
  const D3D11_BUFFER_DESC viewProjectionDesc =
      pipeline_states::DynamicBufferDesc(sizeof(CB_GS_ViewProjection), D3D11_BIND_CONSTANT_BUFFER);
  const D3D11_SUBRESOURCE_DATA viewProjectionData{&m_viewProjection, 0, 0};
  ThrowIfFailed(device->CreateBuffer(&viewProjectionDesc, &viewProjectionData, &m_viewProjectionBuffer),
                "Failed to create constant buffer", __FILE__, kConstructorName, __LINE__);

  // No separate pixel buffer is created: VRender binds the billboard buffer to this pixel slot.
  m_pixelBufferSlot = 0;
}

// Writes the actor into the caller's pointer, so the caller keeps it, and with it the returned
// component, alive while it uses the component.
SmokeComponent* D3D11GeometryPipeline::FindComponent(std::shared_ptr<Actor>& actor) {
  actor = FindActor(VFindActorId());
  if (!actor) return nullptr;
  // The actor owns its components, so the pointer lives as long as `actor` is held.
  return LockWeak(actor->GetComponentById<SmokeComponent>(SmokeComponentId())).get();
}

HRESULT D3D11GeometryPipeline::VPreRender(Scene* scene) {
  std::shared_ptr<Actor> actor;
  // Looked up every frame because the node keeps no component pointer; `actor` must stay in scope
  // as long as `component` is used.
  SmokeComponent* component = FindComponent(actor);
  // The base pre-render runs before the early return, so it happens whether or not this frame
  // uploads anything.
  SceneNode::VPreRender(scene);
  const std::shared_ptr<CameraNode> camera = scene->GetCamera();
  if (component == nullptr || !camera) return S_FALSE;

  // WriteVertices refills the kept array in place. The sort then puts larger view-space depths
  // first, so depths 5, 2 and 9 come out as 9, 5 and 2.
  component->WriteVertices(m_vertices);
  FartherFirst order;
  order.view = camera->VGetNodeProperties()->GetFromWorld();
  std::sort(m_vertices.begin(), m_vertices.end(), order);
  // The buffer was sized when the node was built; a component never has more particles than then.
  m_vertexCount = std::min(static_cast<UINT>(m_vertices.size()), m_vertexCapacity);

  m_world.world = IdentityFloat4x4();
  // The eye position and the atlas sizes are rewritten every frame; the camera returns the
  // view-projection already transposed.
  m_billboard.eyePosition = camera->GetPositionFloat4();
  m_billboard.atlasInverseSize = XMFLOAT4(m_inverseAtlasWidth, m_inverseAtlasHeight, 0.0f, 0.0f);
  m_viewProjection.viewProjection = camera->GetViewProjectionTransposed();

  ID3D11DeviceContext* context = pipeline_states::EngineContext();
  // With no context the images are updated but nothing is uploaded, and the frame still reports
  // S_OK.
  if (context == nullptr) return S_OK;
  // A frame with no particles skips the vertex upload, and VRender's draw of zero vertices then
  // draws nothing.
  if (m_vertexCount > 0) {
    // Only m_vertexCount vertices are sent, never more than the buffer holds. The size is computed
    // in std::size_t, not as a UINT product.
    pipeline_states::Upload(context, m_vertexBuffer.Get(), m_vertices.data(),
                            std::size_t{m_vertexStride} * m_vertexCount, "Failed to update vertex buffer", __FILE__,
                            kPreRenderName, __LINE__);
  }
  pipeline_states::Upload(context, m_worldBuffer.Get(), &m_world, sizeof(m_world), "Failed to update constant buffer",
                          __FILE__, kPreRenderName, __LINE__);
  pipeline_states::Upload(context, m_billboardBuffer.Get(), &m_billboard, sizeof(m_billboard),
                          "Failed to update constant buffer", __FILE__, kPreRenderName, __LINE__);
  pipeline_states::Upload(context, m_viewProjectionBuffer.Get(), &m_viewProjection, sizeof(m_viewProjection),
                          "Failed to update constant buffer", __FILE__, kPreRenderName, __LINE__);
  return S_OK;
}

// Binds every stage and state this draw reads, then draws m_vertexCount points. With no context it
// returns S_OK without drawing.
HRESULT D3D11GeometryPipeline::VRender(Scene* scene) {
  ID3D11DeviceContext* context = pipeline_states::EngineContext();
  if (context == nullptr) return S_OK;
  const UINT offset = 0;
  ID3D11Buffer* vertexBuffer = m_vertexBuffer.Get();
  context->IASetVertexBuffers(0, 1, &vertexBuffer, &m_vertexStride, &offset);
  context->VSSetShader(m_vertexShaderInterface, nullptr, 0);
  context->GSSetShader(m_geometryShaderInterface, nullptr, 0);
  context->PSSetShader(m_pixelShaderInterface, nullptr, 0);
  // The view goes in by address, as the one-element array the call expects; a null view clears
  // texture slot 0.
  context->PSSetShaderResources(m_textureSlot, 1, &m_atlasView);
  context->IASetInputLayout(m_inputLayout);
  context->IASetPrimitiveTopology(m_topology);
  ID3D11SamplerState* sampler = m_sampler.Get();
  context->PSSetSamplers(0, 1, &sampler);
  context->OMSetDepthStencilState(m_depthStencilState.Get(), 1);
  context->RSSetState(m_rasterizerState.Get());
  const float blendFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  // The factor matters only if the blend state reads it; the full sample mask keeps every sample.
  context->OMSetBlendState(m_blendState.Get(), blendFactor, 0xFFFFFFFF);
  ID3D11Buffer* world = m_worldBuffer.Get();
  ID3D11Buffer* billboard = m_billboardBuffer.Get();
  ID3D11Buffer* viewProjection = m_viewProjectionBuffer.Get();
  context->VSSetConstantBuffers(m_worldBufferSlot, 1, &world);
  context->GSSetConstantBuffers(m_billboardBufferSlot, 1, &billboard);
  context->GSSetConstantBuffers(m_viewProjectionBufferSlot, 1, &viewProjection);
  // The pixel stage reads the same billboard constants as the geometry stage, at its own slot 0.
  context->PSSetConstantBuffers(m_pixelBufferSlot, 1, &billboard);
  context->Draw(m_vertexCount, 0);
  // Later draws run without a geometry stage.
  context->GSSetShader(nullptr, nullptr, 0);
  return S_OK;
}

HRESULT D3D11GeometryPipeline::VPostRender(Scene* scene) { return SceneNode::VPostRender(scene); }

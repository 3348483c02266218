/*
 * A scene node that draws one mesh with one vertex shader and one pixel shader under Direct3D 11.
 * Construction copies the mesh's vertices and 32-bit indices into GPU buffers and picks the first
 * diffuse texture, if any. It also creates the sampler, depth, rasterizer and blend states and two
 * dynamic constant buffers. Each frame VPreRender refills the vertex constants from the camera and
 * the scene's top matrices, and the light constants from the light manager, then uploads both.
 * VRender binds everything and issues one indexed draw. The constant buffers keep their last
 * contents, so VRender draws with whatever VPreRender last uploaded.
 */
#include "components/render/d3d11_basic_pipeline.h"

#include "actors/actor.h"
#include "components/render/mesh_render_component.h"
#include "components/render/pipeline_states.h"
#include "engine/lock_weak.h"
#include "foundation/identity_float4x4.h"
#include "graphics/mesh_data.h"
#include "graphics/pixel_shader.h"
#include "graphics/texture_type.h"
#include "graphics/vertex_shader.h"
#include "nodes/camera_node.h"
#include "nodes/light_manager.h"
#include "nodes/scene.h"

using namespace DirectX;
using pipeline_states::ThrowIfFailed;

namespace {

// Passed to ThrowIfFailed to say where a failure happened.
constexpr const char* kConstructorName = "D3D11BasicPipeline::D3D11BasicPipeline";
constexpr const char* kPreRenderName = "D3D11BasicPipeline::VPreRender";

ComponentTypeId MeshRenderComponentId() {
  // Looked up once, on the first call, then reused by every node.
  static const ComponentTypeId id = ActorComponent::ComponentIdFromName(MeshRenderComponent::g_Name);
  return id;
}

}  // namespace

CB_VS_VertexShader D3D11BasicPipeline::InitialVertexConstants() {
  // Identity matrices are the buffer's first contents; the other fields start at zero.
  CB_VS_VertexShader constants{};
  constants.worldViewProjection = IdentityFloat4x4();
  constants.worldInverse = IdentityFloat4x4();
  constants.world = IdentityFloat4x4();
  return constants;
}

CB_PS_PixelShader_Light D3D11BasicPipeline::InitialLightConstants() {
  CB_PS_PixelShader_Light constants{};
  // Only the first directional light gets default values; the rest stay zero.
  pipeline_states::SetDefaultLight(constants.directionalLights[0]);
  constants.reserved = XMFLOAT3(0.0f, 0.0f, 0.0f);
  return constants;
}

D3D11BasicPipeline::D3D11BasicPipeline(MeshData& mesh, std::shared_ptr<PixelShader> pixelShader,
                                       std::shared_ptr<VertexShader> vertexShader, FXMMATRIX toWorld,
                                       CXMMATRIX fromWorld, bool calculateFromWorld)
    : SceneNode(nullptr, RenderPass_Actor, toWorld, fromWorld, calculateFromWorld),
      m_vertexShader(std::move(vertexShader)),
      m_pixelShader(std::move(pixelShader)) {
  // Runs after the members are initialized, so both shaders have been moved in before Build reads
  // them. If Build throws, the node is never constructed.
  Build(mesh);
}

D3D11BasicPipeline::D3D11BasicPipeline(MeshData& mesh, std::shared_ptr<PixelShader> pixelShader,
                                       std::shared_ptr<VertexShader> vertexShader, const XMFLOAT4X4* toWorld)
    : D3D11BasicPipeline(mesh, std::move(pixelShader), std::move(vertexShader), XMLoadFloat4x4(toWorld),
                         XMMatrixIdentity(), true) {}

D3D11BasicPipeline::~D3D11BasicPipeline() = default;

void D3D11BasicPipeline::Build(MeshData& mesh) {
  ID3D11Device* device = pipeline_states::EngineDevice();
  const std::vector<Vertex>& vertices = mesh.GetVertices();
  const std::vector<DWORD>& indices = mesh.GetIndices();
  // Set before the device check, so the count exists even when construction throws.
  m_indexCount = static_cast<UINT>(indices.size());
  // A missing device is reported under the vertex-buffer message with E_POINTER, before any
  // resource is made.
  if (device == nullptr) ThrowIfFailed(E_POINTER, "Failed to create vertex buffer", __FILE__, kConstructorName, __LINE__);

  D3D11_BUFFER_DESC vertexDesc{};
  // Stride times count: n vertices of s bytes take n·s bytes. An empty mesh gives a zero width,
  // which Direct3D rejects, so ThrowIfFailed is reached with a failing result.
  vertexDesc.ByteWidth = m_vertexStride * static_cast<UINT>(vertices.size());
  vertexDesc.Usage = D3D11_USAGE_DEFAULT;
  vertexDesc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
  vertexDesc.StructureByteStride = m_vertexStride;
  const D3D11_SUBRESOURCE_DATA vertexData{vertices.data(), 0, 0};
  ThrowIfFailed(device->CreateBuffer(&vertexDesc, &vertexData, &m_vertexBuffer), "Failed to create vertex buffer",
                __FILE__, kConstructorName, __LINE__);

  D3D11_BUFFER_DESC indexDesc{};
  // Four bytes per index, matching the DXGI_FORMAT_R32_UINT that VRender binds.
  indexDesc.ByteWidth = static_cast<UINT>(sizeof(DWORD)) * m_indexCount;
  indexDesc.Usage = D3D11_USAGE_DEFAULT;
  indexDesc.BindFlags = D3D11_BIND_INDEX_BUFFER;
  indexDesc.StructureByteStride = sizeof(DWORD);
  const D3D11_SUBRESOURCE_DATA indexData{indices.data(), 0, 0};
  ThrowIfFailed(device->CreateBuffer(&indexDesc, &indexData, &m_indexBuffer), "Failed to create index buffer",
                __FILE__, kConstructorName, __LINE__);

  // Null when no shader was given; VRender then sets no shader on that stage.
  m_vertexShaderInterface = m_vertexShader ? m_vertexShader->GetShader() : nullptr;
  m_pixelShaderInterface = m_pixelShader ? m_pixelShader->GetShader() : nullptr;

  if (const std::vector<MaterialTexture>* diffuse = mesh.FindTextures(TextureType_Diffuse);
      diffuse != nullptr && !diffuse->empty()) {
    // Only the first diffuse texture is used. The address of its view is kept, not the view, and
    // is read again at each VRender.
    m_textureView = diffuse->front().GetTextureResourceViewAddress();
  }
  m_textureSlot = 0;
  m_inputLayout = m_vertexShader ? m_vertexShader->GetInputLayout() : nullptr;
  m_topology = D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST;

  // State objects are created once here and bound again at every VRender.
  const D3D11_SAMPLER_DESC sampler = pipeline_states::TextureSamplerDesc();
  ThrowIfFailed(device->CreateSamplerState(&sampler, &m_sampler), "Failed to create sampler state", __FILE__,
                kConstructorName, __LINE__);
  // A fragment is kept only when it is nearer than what the depth buffer holds.
  const D3D11_DEPTH_STENCIL_DESC depthStencil = pipeline_states::DepthStencilDesc(D3D11_COMPARISON_LESS);
  ThrowIfFailed(device->CreateDepthStencilState(&depthStencil, &m_depthStencilState),
                "Failed to create depth stencil state", __FILE__, kConstructorName, __LINE__);
  const D3D11_RASTERIZER_DESC rasterizer = pipeline_states::RasterizerDesc(D3D11_CULL_BACK);
  ThrowIfFailed(device->CreateRasterizerState(&rasterizer, &m_rasterizerState), "Failed to create rasterizer state",
                __FILE__, kConstructorName, __LINE__);
  const D3D11_BLEND_DESC blend = pipeline_states::AlphaBlendDesc();
  ThrowIfFailed(device->CreateBlendState(&blend, &m_blendState), "Failed to create blend state.", __FILE__,
                kConstructorName, __LINE__);

  // Become the initial contents of the two dynamic buffers, which VPreRender later rewrites.
  m_vertexConstants = InitialVertexConstants();
  m_lightConstants = InitialLightConstants();
  const D3D11_BUFFER_DESC vertexConstantDesc =
      pipeline_states::DynamicBufferDesc(sizeof(CB_VS_VertexShader), D3D11_BIND_CONSTANT_BUFFER);
  const D3D11_SUBRESOURCE_DATA vertexConstantData{&m_vertexConstants, 0, 0};
  ThrowIfFailed(device->CreateBuffer(&vertexConstantDesc, &vertexConstantData, &m_vertexConstantBuffer),
                "Failed to create constant buffer", __FILE__, kConstructorName, __LINE__);
  const D3D11_BUFFER_DESC lightConstantDesc =
      pipeline_states::DynamicBufferDesc(sizeof(CB_PS_PixelShader_Light), D3D11_BIND_CONSTANT_BUFFER);
  const D3D11_SUBRESOURCE_DATA lightConstantData{&m_lightConstants, 0, 0};
  ThrowIfFailed(device->CreateBuffer(&lightConstantDesc, &lightConstantData, &m_lightConstantBuffer),
                "Failed to create constant buffer", __FILE__, kConstructorName, __LINE__);
}

HRESULT D3D11BasicPipeline::VPreRender(Scene* scene) {
  // The actor is found again each frame by id, and the component is held weakly and locked. A
  // removed actor or component only skips the update.
  const std::shared_ptr<Actor> actor = FindActor(VFindActorId());
  const auto component =
      actor ? LockWeak(actor->GetComponentById<MeshRenderComponent>(MeshRenderComponentId())) : nullptr;
  // The base pre-render runs even when the update below is skipped; its result is not used.
  SceneNode::VPreRender(scene);
  const std::shared_ptr<CameraNode> camera = scene->GetCamera();
  // Returns before touching the constants, so both buffers keep what was last uploaded.
  if (!component || !camera) return S_FALSE;

  // Rebuilt from zero every frame: the fields this pipeline does not write stay zero.
  m_vertexConstants = CB_VS_VertexShader{};
  // Matrices arrive transposed, as the shaders read them.
  m_vertexConstants.worldViewProjection = camera->GetWorldViewProjectionTransposed(scene);
  m_vertexConstants.worldInverse = scene->GetTopInverseTransposed();
  m_vertexConstants.world = scene->GetTopTransposed();
  // Only the ambient alpha is set, from the owning component's colour alpha; its other channels
  // stay zero.
  m_vertexConstants.ambient.w = component->GetColor().w;

  m_lightConstants = CB_PS_PixelShader_Light{};
  // The light constants are zeroed first, so light slots the manager does not fill stay zero.
  scene->GetLightManager()->CopyDirectionalLights(&m_lightConstants);

  ID3D11DeviceContext* context = pipeline_states::EngineContext();
  // Without a context the constants are computed but not uploaded, and the call still reports
  // success.
  if (context == nullptr) return S_OK;
  pipeline_states::Upload(context, m_vertexConstantBuffer.Get(), &m_vertexConstants, sizeof(m_vertexConstants),
                          "Failed to update constant buffer", __FILE__, kPreRenderName, __LINE__);
  pipeline_states::Upload(context, m_lightConstantBuffer.Get(), &m_lightConstants, sizeof(m_lightConstants),
                          "Failed to update constant buffer", __FILE__, kPreRenderName, __LINE__);
  return S_OK;
}

HRESULT D3D11BasicPipeline::VRender(Scene* scene) {
  ID3D11DeviceContext* context = pipeline_states::EngineContext();
  if (context == nullptr) return S_OK;
  const UINT offset = 0;
  ID3D11Buffer* vertexBuffer = m_vertexBuffer.Get();
  // One vertex stream at slot 0, starting at byte 0.
  context->IASetVertexBuffers(0, 1, &vertexBuffer, &m_vertexStride, &offset);
  context->IASetIndexBuffer(m_indexBuffer.Get(), DXGI_FORMAT_R32_UINT, 0);
  context->VSSetShader(m_vertexShaderInterface, nullptr, 0);
  context->PSSetShader(m_pixelShaderInterface, nullptr, 0);
  // Without a texture view, that slot keeps whatever an earlier draw bound.
  if (m_textureView != nullptr) context->PSSetShaderResources(m_textureSlot, 1, m_textureView);
  context->IASetInputLayout(m_inputLayout);
  context->IASetPrimitiveTopology(m_topology);
  ID3D11SamplerState* sampler = m_sampler.Get();
  context->PSSetSamplers(0, 1, &sampler);
  // Stencil reference value 1.
  context->OMSetDepthStencilState(m_depthStencilState.Get(), 1);
  context->RSSetState(m_rasterizerState.Get());
  const float blendFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  // All samples are written; the blend factor matters only if the blend description uses it.
  context->OMSetBlendState(m_blendState.Get(), blendFactor, 0xFFFFFFFF);
  ID3D11Buffer* vertexConstants = m_vertexConstantBuffer.Get();
  ID3D11Buffer* lightConstants = m_lightConstantBuffer.Get();
  // The two buffers go to the slot numbers held in m_vertexBufferSlot and m_lightBufferSlot, not
  // to fixed slots.
  context->VSSetConstantBuffers(m_vertexBufferSlot, 1, &vertexConstants);
  context->PSSetConstantBuffers(m_lightBufferSlot, 1, &lightConstants);
  // Draws every index from the first, with no base-vertex offset, as triangles.
  context->DrawIndexed(m_indexCount, 0, 0);
  return S_OK;
}

// Nothing to undo beyond what the base node does.
HRESULT D3D11BasicPipeline::VPostRender(Scene* scene) { return SceneNode::VPostRender(scene); }

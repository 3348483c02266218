/*
 * Builds a mesh node's bindables once from its component's mesh data, shader names, input layout
 * and alpha-blend flag, filing each under a D3D11Mesh::Key, and rebuilds its two constant-buffer
 * images before each draw. Construction runs Build, which loads both shaders, picks the diffuse
 * view, chooses the blend state and creates the constant buffers from initial images. VPreRender
 * pushes the node's matrix first, finds the actor and its MeshRenderComponent, fills the vertex
 * image from the camera and the scene's matrix stack and the pixel image from the light manager,
 * and writes both through the constant-buffer bindables.
 */
#include "components/render/d3d11_mesh.h"

#include "actors/actor.h"
#include "bindable/blend_state_bindable.h"
#include "bindable/depth_stencil_state_bindable.h"
#include "bindable/index_buffer_bindable.h"
#include "bindable/input_layout_bindable.h"
#include "bindable/pixel_constant_buffer_bindable.h"
#include "bindable/pixel_shader_bindable.h"
#include "bindable/rasterizer_state_bindable.h"
#include "bindable/sampler_state_bindable.h"
#include "bindable/shader_resource_bindable.h"
#include "bindable/topology_bindable.h"
#include "bindable/vertex_buffer_bindable.h"
#include "bindable/vertex_constant_buffer_bindable.h"
#include "bindable/vertex_shader_bindable.h"
#include "components/render/mesh_render_component.h"
#include "components/render/pipeline_states.h"
#include "engine/lock_weak.h"
#include "foundation/string_helpers.h"
#include "graphics/texture_type.h"
#include "nodes/camera_node.h"
#include "nodes/light_manager.h"
#include "nodes/scene.h"

using namespace DirectX;

namespace {

// A view pointer that stays null: bound for a material without a diffuse texture.
ID3D11ShaderResourceView* const g_noTexture = nullptr;

// Computed once: every mesh looks its component up by it before every draw.
ComponentTypeId MeshRenderComponentId() {
  static const ComponentTypeId id = ActorComponent::ComponentIdFromName(MeshRenderComponent::g_Name);
  return id;
}

// Only the three matrices become identity; every other field stays zero from the
// value-initialisation. Build creates the vertex constant buffer with this image, so a draw before
// any pre-render has defined matrices.
CB_VS_VertexShader InitialVertexConstants() {
  CB_VS_VertexShader constants{};
  XMStoreFloat4x4(&constants.worldViewProjection, XMMatrixIdentity());
  XMStoreFloat4x4(&constants.worldInverse, XMMatrixIdentity());
  XMStoreFloat4x4(&constants.world, XMMatrixIdentity());
  return constants;
}

}  // namespace

// Only directional slot 0 is given a light; all other lights stay zero from the
// value-initialisation.
CB_PS_PixelShader_Light D3D11Mesh::InitialPixelConstants() {
  CB_PS_PixelShader_Light constants{};
  pipeline_states::SetDefaultLight(constants.directionalLights[0]);
  constants.reserved = XMFLOAT3(0.0f, 0.0f, 0.0f);
  return constants;
}

D3D11Mesh::D3D11Mesh(int meshId, MeshRenderComponent* component, FXMMATRIX toWorld, CXMMATRIX fromWorld,
                     bool calculateFromWorld)
    : D3D11Drawable(nullptr, toWorld, fromWorld, calculateFromWorld), m_meshId(meshId) {
  Build(component);
}

// Passes an identity fromWorld with calculateFromWorld set, so only toWorld comes from the caller.
D3D11Mesh::D3D11Mesh(int meshId, MeshRenderComponent* component, const XMFLOAT4X4* toWorld)
    : D3D11Mesh(meshId, component, XMLoadFloat4x4(toWorld), XMMatrixIdentity(), true) {}

D3D11Mesh::~D3D11Mesh() = default;

void D3D11Mesh::Build(MeshRenderComponent* component) {
  // Needs m_meshId, which the initialiser list sets before Build runs.
  MeshData& data = component->GetMeshData(m_meshId);
  ID3D11Device* device = RendererDevice();

  VAddBindable(kVertexBuffer, std::make_unique<VertexBufferBindable>(device, data.GetVertices()));
  VAddBindable(kIndexBuffer, std::make_unique<IndexBufferBindable>(device, data.GetIndices()));

  // Each shader object reports its own failure; the mesh is built with what loaded.
  m_vertexShader.Initialize(device, ShaderDesc()
                                        .SetFilePath(ToWide(component->GetVertexShaderName()))
                                        .SetInputLayout(component->GetInputLayout()));
  m_pixelShader.Initialize(device, ShaderDesc().SetFilePath(ToWide(component->GetPixelShaderName())));

  auto vertexShader =
      std::make_unique<VertexShaderBindable>(device, m_vertexShader.GetBlob(), m_vertexShader.GetShader());
  // Taken before the move, since vertexShader is null afterwards; the raw pointer stays valid
  // because the bindable now holds the shader.
  ID3D10Blob* bytecode = vertexShader->GetBlob();
  VAddBindable(kVertexShader, std::move(vertexShader));
  VAddBindable(kPixelShader,
               std::make_unique<PixelShaderBindable>(device, m_pixelShader.GetBlob(), m_pixelShader.GetShader()));

  // A material whose textures include no diffuse one binds no texture.
  const std::vector<MaterialTexture>* diffuse = data.FindTextures(TextureType_Diffuse);
  // Only the first diffuse texture is used. Either way the bindable gets the address of a view
  // pointer, never a null address: without a diffuse texture it points at g_noTexture.
  ID3D11ShaderResourceView* const* view =
      diffuse != nullptr && !diffuse->empty() ? diffuse->front().GetTextureResourceViewAddress() : &g_noTexture;
  VAddBindable(kShaderResource, std::make_unique<ShaderResourceBindable>(device, view));

  // Without vertex-shader bytecode there is nothing to match a layout against,
  // and a mesh without a vertex shader draws nothing anyway.
  if (bytecode != nullptr) {
    VAddBindable(kInputLayout, std::make_unique<InputLayoutBindable>(device, component->GetInputLayout(), bytecode));
  }
  VAddBindable(kTopology, std::make_unique<TopologyBindable>(device, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST));
  VAddBindable(kSamplerState, std::make_unique<SamplerStateBindable>(device));
  VAddBindable(kDepthStencilState, std::make_unique<DepthStencilStateBindable>(device));
  VAddBindable(kRasterizerState, std::make_unique<RasterizerStateBindable>(device));
  // Alpha-blended components get pipeline_states' blend description; the others get the bindable's
  // default state.
  if (component->GetAlphaBlend()) {
    const D3D11_BLEND_DESC blend = pipeline_states::AlphaBlendDesc();
    VAddBindable(kBlendState, std::make_unique<BlendStateBindable>(device, &blend));
  } else {
    VAddBindable(kBlendState, std::make_unique<BlendStateBindable>(device));
  }
  // Must precede the two constant-buffer bindables below, which are created with these images as
  // their first contents.
  m_vertexConstants = InitialVertexConstants();
  m_pixelConstants = InitialPixelConstants();
  VAddBindable(kVertexConstantBuffer,
               std::make_unique<VertexConstantBufferBindable<CB_VS_VertexShader>>(device, m_vertexConstants));
  VAddBindable(kPixelConstantBuffer,
               std::make_unique<PixelConstantBufferBindable<CB_PS_PixelShader_Light>>(device, m_pixelConstants));
}

HRESULT D3D11Mesh::VPreRender(Scene* scene) {
  // Looked up before the push, but only used after it.
  const std::shared_ptr<Actor> actor = FindActor(VFindActorId());
  // The push must come before the GetTop* reads below, so the world matrices include this node's
  // own transform.
  SceneNode::VPreRender(scene);

  const std::shared_ptr<CameraNode> camera = scene->GetCamera();
  // LockWeak yields null when the component has been released, so a missing actor and a missing
  // component both reach the fallbacks below.
  const std::shared_ptr<MeshRenderComponent> component =
      actor ? LockWeak(actor->GetComponentById<MeshRenderComponent>(MeshRenderComponentId())) : nullptr;

  // Rebuilt from zero every frame: no field carries a value from an earlier frame.
  m_vertexConstants = CB_VS_VertexShader{};
  // Without a camera the world-view-projection stays all zero from the reset above.
  if (camera) m_vertexConstants.worldViewProjection = camera->GetWorldViewProjectionTransposed(scene);
  m_vertexConstants.worldInverse = scene->GetTopInverseTransposed();
  m_vertexConstants.world = scene->GetTopTransposed();
  // Opaque when the actor or its component is gone.
  m_vertexConstants.ambient.w = component ? component->GetColor().w : 1.0f;

  m_pixelConstants = CB_PS_PixelShader_Light{};
  // Only directional lights are copied; the rest of the pixel image stays zero.
  scene->GetLightManager()->CopyDirectionalLights(&m_pixelConstants);

  ID3D11DeviceContext* context = RendererContext();
  // Without a context both images are still computed, so the getters show them, but nothing is
  // uploaded.
  if (context == nullptr) return S_OK;
  // The casts rely on Build having added these exact bindable types under these keys.
  static_cast<VertexConstantBufferBindable<CB_VS_VertexShader>*>(GetBindable(kVertexConstantBuffer))
      ->Update(context, m_vertexConstants);
  static_cast<PixelConstantBufferBindable<CB_PS_PixelShader_Light>*>(GetBindable(kPixelConstantBuffer))
      ->Update(context, m_pixelConstants);
  return S_OK;
}

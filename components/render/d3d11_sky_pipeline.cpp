/*
 * Builds the sky node's Direct3D objects directly, without bindables: vertex and index buffers
 * filled once from the component's sphere, the two shaders, the cube map's view address, a
 * sampler, depth, rasterizer and blend states, and a dynamic constant buffer. Every refused
 * creation goes through ThrowIfFailed, so construction either finishes with all objects or throws.
 * VPreRender pushes the node's matrix and rewrites the vertex-stage image each frame; VRender then
 * binds everything and issues one indexed draw, and VPostRender hands back to SceneNode.
 */
#include "components/render/d3d11_sky_pipeline.h"

#include "components/render/pipeline_states.h"
#include "components/render/sky_render_component.h"
#include "foundation/identity_float4x4.h"
#include "foundation/string_helpers.h"
#include "graphics/pixel_shader.h"
#include "graphics/shader_desc.h"
#include "graphics/texture_type.h"
#include "graphics/vertex_shader.h"
#include "nodes/camera_node.h"
#include "nodes/scene.h"

using namespace DirectX;
using pipeline_states::ThrowIfFailed;

namespace {

// Passed with __FILE__ and __LINE__ so a failure names the function it happened in.
constexpr const char* kConstructorName = "D3D11SkyPipeline::D3D11SkyPipeline";
constexpr const char* kPreRenderName = "D3D11SkyPipeline::VPreRender";

}  // namespace

D3D11SkyPipeline::D3D11SkyPipeline(SkyRenderComponent* component, FXMMATRIX toWorld, CXMMATRIX fromWorld,
                                   bool calculateFromWorld)
    : SceneNode(nullptr, RenderPass_Sky, toWorld, fromWorld, calculateFromWorld) {
  Build(component);
}

D3D11SkyPipeline::D3D11SkyPipeline(SkyRenderComponent* component, const XMFLOAT4X4* toWorld)
    : D3D11SkyPipeline(component, XMLoadFloat4x4(toWorld), XMMatrixIdentity(), true) {}

D3D11SkyPipeline::~D3D11SkyPipeline() = default;

void D3D11SkyPipeline::Build(SkyRenderComponent* component) {
  ID3D11Device* device = pipeline_states::EngineDevice();
  MeshData& mesh = component->GetMeshData();
  const std::vector<Vertex>& vertices = mesh.GetVertices();
  const std::vector<DWORD>& indices = mesh.GetIndices();
  m_vertexCount = static_cast<UINT>(vertices.size());
  m_indexCount = static_cast<UINT>(indices.size());
  // A missing device is reported as E_POINTER through the same throw path, before any call through
  // the null pointer.
  if (device == nullptr) ThrowIfFailed(E_POINTER, "Failed to create vertex buffer", __FILE__, kConstructorName, __LINE__);

  D3D11_BUFFER_DESC vertexDesc{};
  // Size is stride times count: for example 100 vertices of 32 bytes each give 3200 bytes.
  // Direct3D refuses a zero ByteWidth, so an empty mesh throws here.
  vertexDesc.ByteWidth = m_vertexStride * m_vertexCount;
  vertexDesc.Usage = D3D11_USAGE_DEFAULT;
  vertexDesc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
  vertexDesc.StructureByteStride = m_vertexStride;
  const D3D11_SUBRESOURCE_DATA vertexData{vertices.data(), 0, 0};
  ThrowIfFailed(device->CreateBuffer(&vertexDesc, &vertexData, &m_vertexBuffer), "Failed to create vertex buffer",
                __FILE__, kConstructorName, __LINE__);

  D3D11_BUFFER_DESC indexDesc{};
  // Indices are 32-bit, matching the DXGI_FORMAT_R32_UINT bound in VRender: 960 indices give 3840
  // bytes.
  indexDesc.ByteWidth = static_cast<UINT>(sizeof(DWORD)) * m_indexCount;
  indexDesc.Usage = D3D11_USAGE_DEFAULT;
  indexDesc.BindFlags = D3D11_BIND_INDEX_BUFFER;
  indexDesc.StructureByteStride = sizeof(DWORD);
  const D3D11_SUBRESOURCE_DATA indexData{indices.data(), 0, 0};
  ThrowIfFailed(device->CreateBuffer(&indexDesc, &indexData, &m_indexBuffer), "Failed to create index buffer",
                __FILE__, kConstructorName, __LINE__);

  // Each shader object reports its own failure; the node is built with what loaded.
  m_vertexShader = std::make_shared<VertexShader>();
  m_vertexShader->Initialize(device, ShaderDesc()
                                         .SetFilePath(ToWide(component->GetVertexShaderName()))
                                         .SetInputLayout(component->GetInputLayout()));
  m_pixelShader = std::make_shared<PixelShader>();
  m_pixelShader->Initialize(device, ShaderDesc().SetFilePath(ToWide(component->GetPixelShaderName())));
  // Raw pointers cached for VRender; they stay valid because the shared_ptr members keep the
  // shader objects alive.
  m_vertexShaderBlob = m_vertexShader->GetBlob();
  m_vertexShaderInterface = m_vertexShader->GetShader();
  m_pixelShaderBlob = m_pixelShader->GetBlob();
  m_pixelShaderInterface = m_pixelShader->GetShader();

  // Only the first base-colour texture is used. The address of its view pointer is kept, so
  // VRender reads whatever view that pointer holds at draw time.
  if (const std::vector<MaterialTexture>* cube = mesh.FindTextures(TextureType_BaseColor);
      cube != nullptr && !cube->empty()) {
    m_textureView = cube->front().GetTextureResourceViewAddress();
  }
  m_textureSlot = 0;
  // The layout comes from the vertex shader object; this node creates none of its own.
  m_inputLayout = m_vertexShader->GetInputLayout();
  m_topology = D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST;

  const D3D11_SAMPLER_DESC sampler = pipeline_states::TextureSamplerDesc();
  ThrowIfFailed(device->CreateSamplerState(&sampler, &m_sampler), "Failed to create sampler state", __FILE__,
                kConstructorName, __LINE__);
  // Equal depth passes: the sphere lies on the far plane the depth buffer was cleared to.
  const D3D11_DEPTH_STENCIL_DESC depthStencil = pipeline_states::DepthStencilDesc(D3D11_COMPARISON_LESS_EQUAL);
  ThrowIfFailed(device->CreateDepthStencilState(&depthStencil, &m_depthStencilState),
                "Failed to create depth stencil state", __FILE__, kConstructorName, __LINE__);
  // Seen from inside: the faces turned away from the centre must be drawn too.
  const D3D11_RASTERIZER_DESC rasterizer = pipeline_states::RasterizerDesc(D3D11_CULL_NONE);
  ThrowIfFailed(device->CreateRasterizerState(&rasterizer, &m_rasterizerState), "Failed to create rasterizer state",
                __FILE__, kConstructorName, __LINE__);
  const D3D11_BLEND_DESC blend = pipeline_states::BlendOffDesc();
  ThrowIfFailed(device->CreateBlendState(&blend, &m_blendState), "Failed to create blend state.", __FILE__,
                kConstructorName, __LINE__);

  // The buffer is dynamic so VPreRender can map and rewrite it each frame; it starts with identity
  // matrices.
  m_constantBufferSlot = 0;
  m_vertexConstants = pipeline_states::IdentityVertexConstants();
  const D3D11_BUFFER_DESC constantDesc =
      pipeline_states::DynamicBufferDesc(sizeof(CB_VS_VertexShader), D3D11_BIND_CONSTANT_BUFFER);
  const D3D11_SUBRESOURCE_DATA constantData{&m_vertexConstants, 0, 0};
  ThrowIfFailed(device->CreateBuffer(&constantDesc, &constantData, &m_constantBuffer),
                "Failed to create constant buffer", __FILE__, kConstructorName, __LINE__);
}

HRESULT D3D11SkyPipeline::VPreRender(Scene* scene) {
  // The push happens even when the camera check below then returns S_FALSE.
  SceneNode::VPreRender(scene);
  const std::shared_ptr<CameraNode> camera = scene->GetCamera();
  if (!camera) return S_FALSE;

  // Rebuilt from zero every frame; the reserved colour stays zero.
  m_vertexConstants = CB_VS_VertexShader{};
  m_vertexConstants.worldViewProjection = camera->GetWorldViewProjectionTransposed(scene);
  m_vertexConstants.worldInverse = scene->GetTopInverse();
  m_vertexConstants.world = scene->GetTopTransposed();
  // Both transforms are identity and all three colours white each frame; only the matrices depend
  // on the camera and the stack.
  m_vertexConstants.shadowTransform = IdentityFloat4x4();
  const XMFLOAT4 white(1.0f, 1.0f, 1.0f, 1.0f);
  m_vertexConstants.ambient = white;
  m_vertexConstants.diffuse = white;
  m_vertexConstants.specular = white;
  m_vertexConstants.textureTransform = IdentityFloat4x4();

  // Without a context the image is rebuilt but not uploaded, and the method still returns S_OK.
  if (ID3D11DeviceContext* context = pipeline_states::EngineContext()) {
    pipeline_states::Upload(context, m_constantBuffer.Get(), &m_vertexConstants, sizeof(m_vertexConstants),
                            "Failed to update constant buffer", __FILE__, kPreRenderName, __LINE__);
  }
  return S_OK;
}

HRESULT D3D11SkyPipeline::VRender(Scene* scene) {
  ID3D11DeviceContext* context = pipeline_states::EngineContext();
  if (context == nullptr) return S_OK;
  const UINT offset = 0;
  ID3D11Buffer* vertexBuffer = m_vertexBuffer.Get();
  // One buffer at input slot 0 with offset 0; the API takes the stride and offset by address.
  context->IASetVertexBuffers(0, 1, &vertexBuffer, &m_vertexStride, &offset);
  context->IASetIndexBuffer(m_indexBuffer.Get(), DXGI_FORMAT_R32_UINT, 0);
  context->VSSetShader(m_vertexShaderInterface, nullptr, 0);
  context->PSSetShader(m_pixelShaderInterface, nullptr, 0);
  // Without a cube map slot 0 keeps whatever an earlier draw bound there.
  if (m_textureView != nullptr) context->PSSetShaderResources(m_textureSlot, 1, m_textureView);
  context->IASetInputLayout(m_inputLayout);
  context->IASetPrimitiveTopology(m_topology);
  ID3D11SamplerState* sampler = m_sampler.Get();
  context->PSSetSamplers(0, 1, &sampler);
  // A stencil reference of 1.
  context->OMSetDepthStencilState(m_depthStencilState.Get(), 1);
  context->RSSetState(m_rasterizerState.Get());
  // The zero factor matters only to blend modes that read it, and the full sample mask keeps every
  // sample.
  const float blendFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  context->OMSetBlendState(m_blendState.Get(), blendFactor, 0xFFFFFFFF);
  ID3D11Buffer* constants = m_constantBuffer.Get();
  context->VSSetConstantBuffers(m_constantBufferSlot, 1, &constants);
  // Draws every index from the start of both buffers, with no base-vertex offset.
  context->DrawIndexed(m_indexCount, 0, 0);
  return S_OK;
}

HRESULT D3D11SkyPipeline::VPostRender(Scene* scene) { return SceneNode::VPostRender(scene); }

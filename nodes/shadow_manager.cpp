#include "nodes/shadow_manager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bindable/vertex_input_layout.h"
#include "engine/com_exception.h"
#include "engine/d3d_renderer11/d3d_renderer11.h"
#include "engine/engine.h"
#include "graphics/pixel_shader.h"
#include "graphics/shader_desc.h"
#include "graphics/vertex_shader.h"
#include "nodes/light_manager.h"
#include "nodes/root_node.h"
#include "nodes/scene.h"

using namespace DirectX;

namespace {

constexpr const char* kConstructorName = "ShadowManager::ShadowManager";
constexpr const wchar_t* kVertexShaderFile = L"vertex_shader_shadow.cso";
constexpr const wchar_t* kPixelShaderFile = L"pixel_shader_shadow.cso";

// The lit pipelines read the map in texture space: clip x and y from -1..1 to
// 0..1, with y turned downwards.
const XMMATRIX kClipToTexture(0.5f, 0.0f, 0.0f, 0.0f,   //
                              0.0f, -0.5f, 0.0f, 0.0f,  //
                              0.0f, 0.0f, 1.0f, 0.0f,   //
                              0.5f, 0.5f, 0.0f, 1.0f);

void ThrowIfFailed(HRESULT hr, const char* message, int line) {
  if (FAILED(hr)) throw COMException(hr, message, __FILE__, kConstructorName, line);
}

// The engine's renderer when it is the Direct3D 11 one.
D3DRenderer11* EngineRenderer() {
  if (g_engine == nullptr) return nullptr;
  return dynamic_cast<D3DRenderer11*>(g_engine->GetRenderer());
}

XMFLOAT4X4 Identity() {
  XMFLOAT4X4 identity;
  XMStoreFloat4x4(&identity, XMMatrixIdentity());
  return identity;
}

XMFLOAT4X4 StoreTransposed(FXMMATRIX matrix) {
  XMFLOAT4X4 transposed;
  XMStoreFloat4x4(&transposed, XMMatrixTranspose(matrix));
  return transposed;
}

bool IsFinite(FXMVECTOR vector) {
  return std::isfinite(XMVectorGetX(vector)) && std::isfinite(XMVectorGetY(vector)) &&
         std::isfinite(XMVectorGetZ(vector));
}

bool IsFinite(const XMFLOAT4X4& matrix) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      if (!std::isfinite(matrix.m[row][column])) return false;
  return true;
}

}  // namespace

ShadowManager::ShadowManager()
    : m_viewport{0.0f, 0.0f, static_cast<float>(kShadowMapSize), static_cast<float>(kShadowMapSize), 0.0f, 1.0f},
      m_lightView(Identity()),
      m_lightProjection(Identity()),
      m_shadowTransform(Identity()) {
  if (D3DRenderer11* renderer = EngineRenderer(); renderer != nullptr && renderer->GetDevice() != nullptr) {
    CreateGpuObjects(renderer->GetDevice());
  }
}

ShadowManager::~ShadowManager() = default;

void ShadowManager::CreateGpuObjects(ID3D11Device* device) {
  D3D11_TEXTURE2D_DESC mapDesc{};
  mapDesc.Width = kShadowMapSize;
  mapDesc.Height = kShadowMapSize;
  mapDesc.MipLevels = 1;
  mapDesc.ArraySize = 1;
  mapDesc.Format = DXGI_FORMAT_R24G8_TYPELESS;
  mapDesc.SampleDesc = {1, 0};
  mapDesc.Usage = D3D11_USAGE_DEFAULT;
  mapDesc.BindFlags = D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE;
  mapDesc.CPUAccessFlags = 0;
  mapDesc.MiscFlags = 0;
  ThrowIfFailed(device->CreateTexture2D(&mapDesc, nullptr, &m_shadowMap), "Failed to create shadow buffer", __LINE__);

  D3D11_DEPTH_STENCIL_VIEW_DESC depthDesc{};
  depthDesc.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
  depthDesc.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
  depthDesc.Flags = 0;
  depthDesc.Texture2D.MipSlice = 0;
  ThrowIfFailed(device->CreateDepthStencilView(m_shadowMap.Get(), &depthDesc, &m_depthView),
                "Failed to create shadow buffer view", __LINE__);

  D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc{};
  viewDesc.Format = DXGI_FORMAT_R24_UNORM_X8_TYPELESS;
  viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
  viewDesc.Texture2D.MostDetailedMip = 0;
  viewDesc.Texture2D.MipLevels = mapDesc.MipLevels;
  ThrowIfFailed(device->CreateShaderResourceView(m_shadowMap.Get(), &viewDesc, &m_shaderView),
                "Failed to create shadow shader resource view", __LINE__);

  // A shader file that cannot be used has shown its message; the pass then
  // binds an empty vertex shader, draws nothing, and nothing is in shadow.
  m_vertexShader = std::make_shared<VertexShader>();
  m_vertexShader->Initialize(device, ShaderDesc().SetFilePath(kVertexShaderFile).SetInputLayout(VertexInputLayout()));
  m_pixelShader = std::make_shared<PixelShader>();
  m_pixelShader->Initialize(device, ShaderDesc().SetFilePath(kPixelShaderFile));

  D3D11_RASTERIZER_DESC rasterizerDesc{};
  rasterizerDesc.FillMode = D3D11_FILL_SOLID;
  rasterizerDesc.CullMode = D3D11_CULL_BACK;
  rasterizerDesc.FrontCounterClockwise = FALSE;
  // In steps of 2^-24 of the light box's depth, which spans the whole actor group
  // (about 57 units for the level's planet): 10000 steps keep 0.03 units between
  // a surface and its own depth. 100000 (0.34 units) cut the first part off every
  // shadow under a low sun and left small casters only detached slivers of theirs.
  rasterizerDesc.DepthBias = 10000;
  rasterizerDesc.DepthBiasClamp = 0.0f;
  rasterizerDesc.SlopeScaledDepthBias = 1.0f;
  rasterizerDesc.DepthClipEnable = TRUE;
  rasterizerDesc.ScissorEnable = FALSE;
  rasterizerDesc.MultisampleEnable = FALSE;
  rasterizerDesc.AntialiasedLineEnable = FALSE;
  ThrowIfFailed(device->CreateRasterizerState(&rasterizerDesc, &m_rasterizerState), "Failed to create rasterizer state",
                __LINE__);
}

bool ShadowManager::ComputeShadowMatrices(Scene* scene) {
  const SceneNode* actorGroup = scene->GetRoot()->GetGroup(RenderPass_Actor);
  const float radius = actorGroup->GetRadius();
  const XMFLOAT4X4& groupToWorld = actorGroup->VGetNodeProperties()->GetToWorld();
  const XMVECTOR centre = XMVectorSet(groupToWorld._41, groupToWorld._42, groupToWorld._43, 1.0f);

  // Used as stored, not normalised: a longer direction only moves the eye away.
  XMVECTOR direction = XMVectorSet(0.0f, 0.0f, -1.0f, 0.0f);
  const std::vector<DirectionalLight>& directionalLights = scene->GetLightManager()->GetDirectionalLights();
  if (!directionalLights.empty()) direction = XMLoadFloat3(&directionalLights.front().direction);

  // The eye sits at -2r times the direction itself, not behind the centre.
  const XMVECTOR eye = XMVectorScale(direction, -2.0f * radius);
  const XMVECTOR look = XMVectorSubtract(centre, eye);
  const float lookLength = XMVectorGetX(XMVector3Length(look));

  // A box of no size has no projection, and an eye on the centre no direction:
  // either would fill every matrix with inf or NaN, frame after frame.
  if (!(radius > 0.0f) || !std::isfinite(radius) || !IsFinite(centre) || !IsFinite(direction)) return false;
  if (!(lookLength > 1e-6f * std::max(1.0f, radius)) || !std::isfinite(lookLength)) return false;

  // A light straight up or down gives the look-at no sideways axis with y as up.
  XMVECTOR up = XMVectorSet(0.0f, 1.0f, 0.0f, 0.0f);
  const XMVECTOR lookAxis = XMVectorScale(look, 1.0f / lookLength);
  if (XMVectorGetX(XMVector3Length(XMVector3Cross(up, lookAxis))) < 1e-4f) up = XMVectorSet(0.0f, 0.0f, 1.0f, 0.0f);

  const XMMATRIX view = XMMatrixLookAtLH(eye, centre, up);
  const XMVECTOR boxCentre = XMVector3TransformCoord(centre, view);
  const float bx = XMVectorGetX(boxCentre);
  const float by = XMVectorGetY(boxCentre);
  const float bz = XMVectorGetZ(boxCentre);
  const XMMATRIX projection =
      XMMatrixOrthographicOffCenterLH(bx - radius, bx + radius, by - radius, by + radius, bz - radius, bz + radius);
  const XMMATRIX shadowTransform = XMMatrixMultiply(XMMatrixMultiply(view, projection), kClipToTexture);

  XMFLOAT4X4 storedView;
  XMFLOAT4X4 storedProjection;
  XMFLOAT4X4 storedShadow;
  XMStoreFloat4x4(&storedView, view);
  XMStoreFloat4x4(&storedProjection, projection);
  XMStoreFloat4x4(&storedShadow, shadowTransform);
  if (!IsFinite(storedView) || !IsFinite(storedProjection) || !IsFinite(storedShadow)) return false;

  m_lightView = storedView;
  m_lightProjection = storedProjection;
  m_shadowTransform = storedShadow;
  return true;
}

void ShadowManager::RenderShadowPass(Scene* scene) {
  const bool boxFits = ComputeShadowMatrices(scene);

  D3DRenderer11* renderer = m_depthView ? EngineRenderer() : nullptr;
  ID3D11DeviceContext* context = renderer != nullptr ? renderer->GetDeviceContext() : nullptr;
  // Cleared to the far plane, the map shadows nothing; once so, it needs no
  // clearing until a node casts a shadow again.
  if (context != nullptr && m_holdsShadows) {
    context->ClearDepthStencilView(m_depthView.Get(), D3D11_CLEAR_DEPTH, 1.0f, 0);
    m_holdsShadows = false;
  }
  if (!boxFits) return;

  if (context != nullptr) {
    renderer->VPushRenderTarget(nullptr, m_depthView);
    context->RSSetViewports(1, &m_viewport);
    context->VSSetShader(m_vertexShader ? m_vertexShader->GetShader() : nullptr, nullptr, 0);
    context->PSSetShader(nullptr, nullptr, 0);
    context->RSSetState(m_rasterizerState.Get());
    context->OMSetDepthStencilState(nullptr, 1);
  }

  scene->GetRoot()->GetGroup(RenderPass_Actor)->VShadowRenderSubtree(scene);

  if (context != nullptr) renderer->VPopRenderTarget();
}

XMMATRIX ShadowManager::GetWorldShadowTransformXM(FXMMATRIX world) const {
  return XMMatrixMultiply(world, GetShadowTransformXM());
}

XMFLOAT4X4 ShadowManager::GetWorldShadowTransformTransposed(FXMMATRIX world) const {
  return StoreTransposed(GetWorldShadowTransformXM(world));
}

XMMATRIX ShadowManager::GetWorldShadowTransformXM(Scene* scene) const {
  return GetWorldShadowTransformXM(scene->GetTopXM());
}

XMFLOAT4X4 ShadowManager::GetWorldShadowTransform(Scene* scene) const {
  XMFLOAT4X4 stored;
  XMStoreFloat4x4(&stored, GetWorldShadowTransformXM(scene));
  return stored;
}

XMFLOAT4X4 ShadowManager::GetWorldShadowTransformTransposed(Scene* scene) const {
  return StoreTransposed(GetWorldShadowTransformXM(scene));
}

XMFLOAT4X4 ShadowManager::GetLightViewTransposed() const { return StoreTransposed(GetLightViewXM()); }

XMFLOAT4X4 ShadowManager::GetLightProjectionTransposed() const { return StoreTransposed(GetLightProjectionXM()); }

XMFLOAT4X4 ShadowManager::GetShadowTransformTransposed() const { return StoreTransposed(GetShadowTransformXM()); }

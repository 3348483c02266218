/*
 * Builds the Direct3D 11 description structs, starting constant-buffer contents and HRESULT checks
 * that the render pipelines share, and finds the engine's Direct3D 11 device and context. Each
 * description starts from zero-initialisation or from the renderer's start state, then overrides
 * only the fields that differ. DynamicBufferDesc and Upload work as a pair: a buffer made dynamic
 * with CPU write access is what Upload's map with discard requires. Nothing here keeps state
 * between calls, and the engine lookups read g_engine afresh each time.
 */
#include "components/render/pipeline_states.h"

#include <cfloat>
#include <cstring>

#include "bindable/cb_vs_vertex_shader.h"
#include "bindable/directional_light.h"
#include "engine/com_exception.h"
#include "engine/d3d_renderer11/d3d_renderer11.h"
#include "engine/d3d_renderer11/start_states.h"
#include "engine/engine.h"
#include "foundation/identity_float4x4.h"
#include "nodes/cb_ps_lights_and_fog.h"

namespace pipeline_states {

// FAILED is true for any negative HRESULT, so success codes other than S_OK pass without a throw.
void ThrowIfFailed(HRESULT hr, const char* message, const char* file, const char* function, int line) {
  if (FAILED(hr)) throw COMException(hr, message, file, function, line);
}

CB_VS_VertexShader IdentityVertexConstants() {
  // The value-initialisation zeroes every field that the four assignments below leave alone.
  CB_VS_VertexShader constants{};
  constants.worldViewProjection = IdentityFloat4x4();
  constants.worldInverse = IdentityFloat4x4();
  constants.world = IdentityFloat4x4();
  constants.textureTransform = IdentityFloat4x4();
  return constants;
}

void SetDefaultLight(DirectionalLight& light) {
  light.ambient = DirectX::XMFLOAT4(0.2f, 0.2f, 0.2f, 1.0f);
  light.diffuse = DirectX::XMFLOAT4(0.9f, 0.9f, 0.9f, 1.0f);
  light.specular = DirectX::XMFLOAT4(0.8f, 0.8f, 0.8f, 1.0f);
  light.direction = DirectX::XMFLOAT3(0.0f, -1.0f, 1.0f);
  light.padding = 1.0f;
}

// Only slot 0 of directionalLights is filled, and the counts report one directional light and no
// others; the remaining light slots stay zeroed from the value-initialisation.
CB_PS_LightsAndFog DefaultLightsAndFog() {
  CB_PS_LightsAndFog constants{};
  SetDefaultLight(constants.directionalLights[0]);
  constants.numDirectionalLights = 1;
  constants.numPointLights = 0;
  constants.numSpotLights = 0;
  // Fog begins at fogStart and spans fogRange beyond it, so 100 + 900 puts full fog at distance
  // 1000.
  constants.fogStart = 100.0f;
  constants.eyePosition = DirectX::XMFLOAT3(0.0f, 0.0f, 0.0f);
  constants.fogRange = 900.0f;
  constants.fogColor = DirectX::XMFLOAT4(1.0f, 1.0f, 1.0f, 1.0f);
  return constants;
}

D3DRenderer11* EngineRenderer() {
  // Checking for null first lets callers run before the engine exists and receive null instead of
  // a crash.
  if (g_engine == nullptr) return nullptr;
  // dynamic_cast yields null when the engine's renderer is another type, or when there is no
  // renderer.
  return dynamic_cast<D3DRenderer11*>(g_engine->GetRenderer());
}

ID3D11Device* EngineDevice() {
  D3DRenderer11* renderer = EngineRenderer();
  // Null propagates, so callers need only one check on the result.
  return renderer != nullptr ? renderer->GetDevice() : nullptr;
}

ID3D11DeviceContext* EngineContext() {
  D3DRenderer11* renderer = EngineRenderer();
  return renderer != nullptr ? renderer->GetDeviceContext() : nullptr;
}

D3D11_SAMPLER_DESC TextureSamplerDesc() {
  D3D11_SAMPLER_DESC desc{};
  desc.Filter = D3D11_FILTER_ANISOTROPIC;
  desc.AddressU = desc.AddressV = desc.AddressW = D3D11_TEXTURE_ADDRESS_WRAP;
  desc.MipLODBias = 0.0f;
  desc.MaxAnisotropy = 4;
  // The comparison function only matters with comparison filters, and this filter is anisotropic.
  desc.ComparisonFunc = D3D11_COMPARISON_ALWAYS;
  desc.BorderColor[0] = desc.BorderColor[1] = desc.BorderColor[2] = desc.BorderColor[3] = 0.0f;
  desc.MinLOD = 0.0f;
  // FLT_MAX puts no upper clamp on the mip level, so every level of the texture can be sampled.
  desc.MaxLOD = FLT_MAX;
  return desc;
}

D3D11_SAMPLER_DESC ShadowSamplerDesc() {
  D3D11_SAMPLER_DESC desc{};
  desc.Filter = D3D11_FILTER_COMPARISON_MIN_MAG_LINEAR_MIP_POINT;
  // With border addressing, every sample outside the shadow map compares the reference depth
  // against the border value 0 instead of wrapping to the far side.
  desc.AddressU = desc.AddressV = desc.AddressW = D3D11_TEXTURE_ADDRESS_BORDER;
  desc.MipLODBias = 0.0f;
  desc.MaxAnisotropy = 1;
  desc.ComparisonFunc = D3D11_COMPARISON_LESS_EQUAL;
  desc.BorderColor[0] = desc.BorderColor[1] = desc.BorderColor[2] = desc.BorderColor[3] = 0.0f;
  desc.MinLOD = 0.0f;
  desc.MaxLOD = FLT_MAX;
  return desc;
}

D3D11_DEPTH_STENCIL_DESC DepthStencilDesc(D3D11_COMPARISON_FUNC depthFunc) {
  // Only DepthFunc is changed; every other depth and stencil setting stays as the start state has
  // it.
  D3D11_DEPTH_STENCIL_DESC desc = StartDepthStencilDesc();
  desc.DepthFunc = depthFunc;
  return desc;
}

D3D11_RASTERIZER_DESC RasterizerDesc(D3D11_CULL_MODE cull) {
  D3D11_RASTERIZER_DESC desc = StartRasterizerDesc();
  desc.CullMode = cull;
  return desc;
}

D3D11_BLEND_DESC BlendOffDesc() {
  D3D11_BLEND_DESC desc{};
  // Zero-initialisation already leaves blending off; without this mask, target 0 would have no
  // colour channels written.
  desc.RenderTarget[0].RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
  return desc;
}

D3D11_BLEND_DESC AlphaBlendDesc() {
  D3D11_BLEND_DESC desc{};
  // With IndependentBlendEnable FALSE, Direct3D applies RenderTarget[0] to every bound target, so
  // the loop's settings for targets 1 to 7 only keep the struct fully defined.
  desc.AlphaToCoverageEnable = FALSE;
  desc.IndependentBlendEnable = FALSE;
  for (D3D11_RENDER_TARGET_BLEND_DESC& target : desc.RenderTarget) {
    target.BlendEnable = FALSE;
    target.SrcBlend = D3D11_BLEND_ONE;
    target.DestBlend = D3D11_BLEND_ZERO;
    target.BlendOp = D3D11_BLEND_OP_ADD;
    target.SrcBlendAlpha = D3D11_BLEND_ONE;
    target.DestBlendAlpha = D3D11_BLEND_ZERO;
    target.BlendOpAlpha = D3D11_BLEND_OP_ADD;
    target.RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
  }
  D3D11_RENDER_TARGET_BLEND_DESC& first = desc.RenderTarget[0];
  // Colour becomes src * a + dest * (1 - a): with a source alpha of 0.25 this gives 0.25 of the
  // new colour plus 0.75 of what was there. Alpha uses ONE and ZERO, so the written alpha is the
  // source alpha.
  first.BlendEnable = TRUE;
  first.SrcBlend = D3D11_BLEND_SRC_ALPHA;
  first.DestBlend = D3D11_BLEND_INV_SRC_ALPHA;
  first.BlendOp = D3D11_BLEND_OP_ADD;
  first.SrcBlendAlpha = D3D11_BLEND_ONE;
  first.DestBlendAlpha = D3D11_BLEND_ZERO;
  first.BlendOpAlpha = D3D11_BLEND_OP_ADD;
  first.RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
  return desc;
}

D3D11_BUFFER_DESC DynamicBufferDesc(UINT size, UINT bindFlags) {
  D3D11_BUFFER_DESC desc{};
  desc.ByteWidth = size;
  // Dynamic usage together with CPU write access is the combination that a Map with WRITE_DISCARD
  // in Upload needs.
  desc.Usage = D3D11_USAGE_DYNAMIC;
  desc.BindFlags = bindFlags;
  desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
  desc.MiscFlags = 0;
  desc.StructureByteStride = 0;
  return desc;
}

void Upload(ID3D11DeviceContext* context, ID3D11Buffer* buffer, const void* image, std::size_t size,
            const char* message, const char* file, const char* function, int line) {
  D3D11_MAPPED_SUBRESOURCE mapped{};
  // WRITE_DISCARD hands back fresh memory with no earlier contents, so every call must rewrite the
  // whole of the data the shaders read.
  const HRESULT hr = context->Map(buffer, 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped);
  if (FAILED(hr)) throw COMException(hr, message, file, function, line);
  // size must not exceed the buffer's ByteWidth, because memcpy writes past the mapped region
  // otherwise.
  std::memcpy(mapped.pData, image, size);
  // The buffer stays mapped until Unmap, and it cannot be used for drawing while mapped.
  context->Unmap(buffer, 0);
}

}  // namespace pipeline_states

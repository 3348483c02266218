#pragma once
// The state descriptions, starting constants, error checks and uploads that the
// drawing nodes of the render components share, so each of them states only how
// it differs.
#include <cstddef>

#include "platform/com/hresult.h"
#include "platform/d3d11/d3d11.h"
#include "platform/math/directx_math.h"

class D3DRenderer11;
struct CB_PS_LightsAndFog;
struct CB_VS_VertexShader;
struct DirectionalLight;

namespace pipeline_states {

// Throws COMException(hr, message, file, function, line) when hr failed.
void ThrowIfFailed(HRESULT hr, const char* message, const char* file, const char* function, int line);

// The engine's Direct3D 11 renderer, its device and context; null without one.
D3DRenderer11* EngineRenderer();
ID3D11Device* EngineDevice();
ID3D11DeviceContext* EngineContext();

// Anisotropic, wrapping, every mip level.
D3D11_SAMPLER_DESC TextureSamplerDesc();
// The shadow map read with a LESS_EQUAL comparison, linear, black border.
D3D11_SAMPLER_DESC ShadowSamplerDesc();
// The renderer's start state with `depthFunc`: depth test and writes, the
// stencil counting depth failures up on front faces and down on back faces.
D3D11_DEPTH_STENCIL_DESC DepthStencilDesc(D3D11_COMPARISON_FUNC depthFunc);
// The renderer's start state with `cull`: solid, clockwise front faces, depth clipping on.
D3D11_RASTERIZER_DESC RasterizerDesc(D3D11_CULL_MODE cull);
// Blending off: only target 0's write mask is set.
D3D11_BLEND_DESC BlendOffDesc();
// Direct3D's default description with source alpha over inverse source alpha on target 0.
D3D11_BLEND_DESC AlphaBlendDesc();

// Vertex constants whose four matrices (world-view-projection, world inverse,
// world, texture transform) are the identity.
CB_VS_VertexShader IdentityVertexConstants();
// The light a pipeline shows until the scene's lights reach it: one grey-white
// directional light shining down and forward.
void SetDefaultLight(DirectionalLight& light);
// That light alone, no point or spot lights, and white fog from 100 to 1000.
CB_PS_LightsAndFog DefaultLightsAndFog();

// A dynamic, CPU-writable buffer of `size` bytes bound as `bindFlags`, filled with `initial`.
D3D11_BUFFER_DESC DynamicBufferDesc(UINT size, UINT bindFlags);

// Maps with discard, copies `size` bytes, unmaps; throws COMException with
// `message`, `file`, `function` and `line` when the map fails: the caller's
// __FILE__ and __LINE__, so that both name the same place.
void Upload(ID3D11DeviceContext* context, ID3D11Buffer* buffer, const void* image, std::size_t size,
            const char* message, const char* file, const char* function, int line);

}  // namespace pipeline_states

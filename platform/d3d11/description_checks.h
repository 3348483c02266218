#pragma once
// The checks Direct3D makes of creation descriptions, and the filling-in of
// view descriptions that are null or leave parts to the resource. Each check
// returns S_OK or the failure code Direct3D gives: E_INVALIDARG for a
// description Direct3D refuses, E_NOTIMPL for a valid one this layer does not
// build (texture arrays, multisampling, dynamic textures, unordered access).
#include "platform/d3d11/d3d11.h"

HRESULT CheckBufferDesc(const D3D11_BUFFER_DESC& desc, const D3D11_SUBRESOURCE_DATA* initialData);

// On success `resolved` is the description with MipLevels 0 replaced by the
// length of the full chain.
HRESULT CheckTexture2DDesc(const D3D11_TEXTURE2D_DESC& desc, const D3D11_SUBRESOURCE_DATA* initialData,
                           D3D11_TEXTURE2D_DESC* resolved);

HRESULT CheckBlendDesc(const D3D11_BLEND_DESC& desc);
HRESULT CheckDepthStencilDesc(const D3D11_DEPTH_STENCIL_DESC& desc);
HRESULT CheckRasterizerDesc(const D3D11_RASTERIZER_DESC& desc);
HRESULT CheckSamplerDesc(const D3D11_SAMPLER_DESC& desc);

// `texture` is the (resolved) description of the viewed texture; `desc` may be
// null. On success `resolved` names the format, dimension and levels exactly.
HRESULT ResolveShaderResourceView(const D3D11_TEXTURE2D_DESC& texture, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                  D3D11_SHADER_RESOURCE_VIEW_DESC* resolved);
HRESULT ResolveRenderTargetView(const D3D11_TEXTURE2D_DESC& texture, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                                D3D11_RENDER_TARGET_VIEW_DESC* resolved);
HRESULT ResolveDepthStencilView(const D3D11_TEXTURE2D_DESC& texture, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                                D3D11_DEPTH_STENCIL_VIEW_DESC* resolved);

// Direct3D's defaults, which a null state object stands for.
D3D11_BLEND_DESC DefaultBlendDesc();
D3D11_DEPTH_STENCIL_DESC DefaultDepthStencilDesc();
D3D11_RASTERIZER_DESC DefaultRasterizerDesc();
D3D11_SAMPLER_DESC DefaultSamplerDesc();

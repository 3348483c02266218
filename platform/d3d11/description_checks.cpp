/*
 * Checks Direct3D creation descriptions, using enum ranges, flag masks and the format table, and
 * fills in view descriptions from the texture they view. The bind and CPU-access rules shared by
 * buffers and textures live in one usage check, which runs after the type-specific checks. The
 * view resolvers first take defaults for a null description or an UNKNOWN format, then check the
 * format pairing and mip or slice ranges against the already resolved texture. The default
 * descriptions stand for null state objects.
 */
#include "platform/d3d11/description_checks.h"

#include <cmath>

#include "platform/d3d11/format_info.h"

namespace {

// Any bind bit outside these is refused by both buffer and texture checks.
constexpr UINT kKnownBindFlags = D3D11_BIND_VERTEX_BUFFER | D3D11_BIND_INDEX_BUFFER | D3D11_BIND_CONSTANT_BUFFER |
                                 D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_STREAM_OUTPUT | D3D11_BIND_RENDER_TARGET |
                                 D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_UNORDERED_ACCESS;
constexpr UINT kKnownCpuAccess = D3D11_CPU_ACCESS_WRITE | D3D11_CPU_ACCESS_READ;
// Equal to (UINT)-1, the "rest of the chain" count a view may give.
constexpr UINT kAllMipLevels = ~0u;

// The rules every resource's usage puts on its CPU access and bind flags.
HRESULT CheckUsage(D3D11_USAGE usage, UINT bindFlags, UINT cpuAccess, bool hasInitialData) {
  // Unknown CPU-access bits are refused whatever the usage.
  if ((cpuAccess & ~kKnownCpuAccess) != 0) return E_INVALIDARG;
  switch (usage) {
    case D3D11_USAGE_DEFAULT: return cpuAccess == 0 ? S_OK : E_INVALIDARG;
    // An immutable resource has no CPU access and nothing can change it later, so it must get its
    // contents at creation.
    case D3D11_USAGE_IMMUTABLE: return cpuAccess == 0 && hasInitialData ? S_OK : E_INVALIDARG;
    case D3D11_USAGE_DYNAMIC:
      // A dynamic resource takes exactly write access: none, read, or read with write are all
      // refused.
      if (cpuAccess != D3D11_CPU_ACCESS_WRITE) return E_INVALIDARG;
      if ((bindFlags & (D3D11_BIND_RENDER_TARGET | D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_UNORDERED_ACCESS |
                        D3D11_BIND_STREAM_OUTPUT)) != 0) {
        return E_INVALIDARG;
      }
      return S_OK;
    // Staging resources take no bind flags and need some CPU access.
    case D3D11_USAGE_STAGING: return bindFlags == 0 && cpuAccess != 0 ? S_OK : E_INVALIDARG;
  }
  // Reached by a usage value outside the four enumerators.
  return E_INVALIDARG;
}

bool ValidComparison(D3D11_COMPARISON_FUNC function) {
  // Relies on the comparison values running without a gap from NEVER to ALWAYS.
  return function >= D3D11_COMPARISON_NEVER && function <= D3D11_COMPARISON_ALWAYS;
}

bool ValidStencilOp(D3D11_STENCIL_OP operation) {
  return operation >= D3D11_STENCIL_OP_KEEP && operation <= D3D11_STENCIL_OP_DECR;
}

bool ValidStencilFace(const D3D11_DEPTH_STENCILOP_DESC& face) {
  return ValidStencilOp(face.StencilFailOp) && ValidStencilOp(face.StencilDepthFailOp) &&
         ValidStencilOp(face.StencilPassOp) && ValidComparison(face.StencilFunc);
}

bool ValidBlend(D3D11_BLEND blend) {
  // Two ranges, because the enum skips the values between SRC_ALPHA_SAT and BLEND_FACTOR.
  return (blend >= D3D11_BLEND_ZERO && blend <= D3D11_BLEND_SRC_ALPHA_SAT) ||
         (blend >= D3D11_BLEND_BLEND_FACTOR && blend <= D3D11_BLEND_INV_SRC1_ALPHA);
}

// The alpha channel cannot be blended by a colour factor.
bool ValidAlphaBlend(D3D11_BLEND blend) {
  switch (blend) {
    case D3D11_BLEND_SRC_COLOR:
    case D3D11_BLEND_INV_SRC_COLOR:
    case D3D11_BLEND_DEST_COLOR:
    case D3D11_BLEND_INV_DEST_COLOR:
    case D3D11_BLEND_SRC1_COLOR:
    case D3D11_BLEND_INV_SRC1_COLOR: return false;
    default: return ValidBlend(blend);
  }
}

bool ValidBlendOp(D3D11_BLEND_OP operation) {
  return operation >= D3D11_BLEND_OP_ADD && operation <= D3D11_BLEND_OP_MAX;
}

bool ValidTargetBlend(const D3D11_RENDER_TARGET_BLEND_DESC& target) {
  // A mask above ALL has bits beyond the four channels.
  if (target.RenderTargetWriteMask > D3D11_COLOR_WRITE_ENABLE_ALL) return false;
  // With blending off, the factors and operations are not looked at, so garbage there is accepted.
  if (target.BlendEnable == FALSE) return true;
  return ValidBlend(target.SrcBlend) && ValidBlend(target.DestBlend) && ValidBlendOp(target.BlendOp) &&
         ValidAlphaBlend(target.SrcBlendAlpha) && ValidAlphaBlend(target.DestBlendAlpha) &&
         ValidBlendOp(target.BlendOpAlpha);
}

bool ValidFilter(D3D11_FILTER filter) {
  const UINT bits = filter;
  // These are the only accepted values carrying the anisotropic bit 0x40.
  if (bits == D3D11_FILTER_ANISOTROPIC || bits == D3D11_FILTER_COMPARISON_ANISOTROPIC) return true;
  // 0x95 is comparison (0x80), min linear (0x10), mag linear (0x04) and mip linear (0x01). For
  // example, MIN_MAG_MIP_LINEAR (0x15) passes, while any value with another bit, such as 0x100,
  // fails.
  return (bits & ~0x95u) == 0;  // any mix of linear min/mag/mip, with or without comparison
}

bool ValidAddress(D3D11_TEXTURE_ADDRESS_MODE mode) {
  // Range WRAP..MIRROR_ONCE, which are consecutive.
  return mode >= D3D11_TEXTURE_ADDRESS_WRAP && mode <= D3D11_TEXTURE_ADDRESS_MIRROR_ONCE;
}

bool IsCube(const D3D11_TEXTURE2D_DESC& texture) { return (texture.MiscFlags & D3D11_RESOURCE_MISC_TEXTURECUBE) != 0; }

// A mip range of a view: `count` may be -1 for "the rest".
HRESULT ResolveMips(const D3D11_TEXTURE2D_DESC& texture, UINT first, UINT count, UINT* resolvedCount) {
  // `texture` is already resolved, so MipLevels is at least 1 here.
  if (first >= texture.MipLevels) return E_INVALIDARG;
  const UINT remaining = texture.MipLevels - first;
  // With MipLevels 10 and first 3, "the rest" gives a count of 7, while an explicit count of 8 is
  // refused below.
  if (count == kAllMipLevels) {
    *resolvedCount = remaining;
    return S_OK;
  }
  if (count == 0 || count > remaining) return E_INVALIDARG;
  *resolvedCount = count;
  return S_OK;
}

}  // namespace

HRESULT CheckBufferDesc(const D3D11_BUFFER_DESC& desc, const D3D11_SUBRESOURCE_DATA* initialData) {
  // A zero-sized buffer is invalid whatever its usage.
  if (desc.ByteWidth == 0) return E_INVALIDARG;
  if ((desc.BindFlags & ~kKnownBindFlags) != 0) return E_INVALIDARG;
  // A buffer can never be a render target or depth buffer, but unordered access and stream output
  // are valid; they are just not built, hence E_NOTIMPL.
  if ((desc.BindFlags & (D3D11_BIND_RENDER_TARGET | D3D11_BIND_DEPTH_STENCIL)) != 0) return E_INVALIDARG;
  if ((desc.BindFlags & (D3D11_BIND_UNORDERED_ACCESS | D3D11_BIND_STREAM_OUTPUT)) != 0) return E_NOTIMPL;
  if ((desc.BindFlags & D3D11_BIND_CONSTANT_BUFFER) != 0) {
    // A constant buffer may not take any other bind flag.
    if (desc.BindFlags != D3D11_BIND_CONSTANT_BUFFER) return E_INVALIDARG;
    // Whole 16-byte registers up to the register limit: 48 bytes pass, 50 bytes fail.
    if (desc.ByteWidth % 16 != 0 || desc.ByteWidth > D3D11_REQ_CONSTANT_BUFFER_ELEMENT_COUNT * 16) {
      return E_INVALIDARG;
    }
  }
  if (desc.MiscFlags != 0) return E_INVALIDARG;
  // A data struct is allowed to be absent, but one that is given must point at memory.
  if (initialData != nullptr && initialData->pSysMem == nullptr) return E_INVALIDARG;
  // The usage rules run last, so an invalid bind combination is reported before a usage error.
  return CheckUsage(desc.Usage, desc.BindFlags, desc.CPUAccessFlags, initialData != nullptr);
}

HRESULT CheckTexture2DDesc(const D3D11_TEXTURE2D_DESC& desc, const D3D11_SUBRESOURCE_DATA* initialData,
                           D3D11_TEXTURE2D_DESC* resolved) {
  if (desc.Width == 0 || desc.Height == 0 || desc.Width > D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION ||
      desc.Height > D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION) {
    return E_INVALIDARG;
  }
  if (desc.ArraySize == 0 || desc.ArraySize > D3D11_REQ_TEXTURE2D_ARRAY_AXIS_DIMENSION) return E_INVALIDARG;
  // MipLevels 0 passes this test and stands for the full chain below.
  const UINT fullChain = FullMipCount(desc.Width, desc.Height);
  if (desc.MipLevels > fullChain) return E_INVALIDARG;
  const FormatInfo* format = FindFormat(desc.Format);
  // The format must be in the table and usable as a texture.
  if (format == nullptr || !format->texture) return E_INVALIDARG;
  if (desc.SampleDesc.Count != 1 || desc.SampleDesc.Quality != 0) {
    // Count 0 is invalid. Any other count, or count 1 with a nonzero quality, is valid but not
    // built.
    return desc.SampleDesc.Count == 0 ? E_INVALIDARG : E_NOTIMPL;
  }
  if ((desc.BindFlags & ~kKnownBindFlags) != 0) return E_INVALIDARG;
  if ((desc.BindFlags & (D3D11_BIND_VERTEX_BUFFER | D3D11_BIND_INDEX_BUFFER | D3D11_BIND_CONSTANT_BUFFER |
                         D3D11_BIND_STREAM_OUTPUT)) != 0) {
    return E_INVALIDARG;
  }
  if ((desc.BindFlags & D3D11_BIND_UNORDERED_ACCESS) != 0) return E_NOTIMPL;
  // A depth-typeless format may be bound for reading; a typed view gives it a readable format
  // later.
  if ((desc.BindFlags & D3D11_BIND_SHADER_RESOURCE) != 0 && !format->shaderResource && !format->depthTypeless) {
    return E_INVALIDARG;
  }
  if ((desc.BindFlags & D3D11_BIND_RENDER_TARGET) != 0 && !format->renderTarget) return E_INVALIDARG;
  if ((desc.BindFlags & D3D11_BIND_DEPTH_STENCIL) != 0) {
    if (!format->depthStencil && !format->depthTypeless) return E_INVALIDARG;
    // One texture cannot be both a depth buffer and a colour target.
    if ((desc.BindFlags & D3D11_BIND_RENDER_TARGET) != 0) return E_INVALIDARG;
  }
  // Block-compressed sizes must be whole 4x4 blocks: 100x60 passes, 100x62 fails.
  if (format->blockCompressed && (desc.Width % 4 != 0 || desc.Height % 4 != 0)) return E_INVALIDARG;

  const UINT knownMisc =
      D3D11_RESOURCE_MISC_GENERATE_MIPS | D3D11_RESOURCE_MISC_SHARED | D3D11_RESOURCE_MISC_TEXTURECUBE;
  if ((desc.MiscFlags & ~knownMisc) != 0) return E_INVALIDARG;
  // Shared resources are valid but not built.
  if ((desc.MiscFlags & D3D11_RESOURCE_MISC_SHARED) != 0) return E_NOTIMPL;
  if ((desc.MiscFlags & D3D11_RESOURCE_MISC_GENERATE_MIPS) != 0) {
    const UINT needed = D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET;
    // Mip generation renders into the levels and then reads them, so it needs both bindings.
    if ((desc.BindFlags & needed) != needed) return E_INVALIDARG;
  }
  if ((desc.MiscFlags & D3D11_RESOURCE_MISC_TEXTURECUBE) != 0) {
    // A cube needs square faces and whole sets of six slices; more than one set is a cube array,
    // which is not built.
    if (desc.ArraySize % 6 != 0 || desc.Width != desc.Height) return E_INVALIDARG;
    if (desc.ArraySize != 6) return E_NOTIMPL;
  } else if (desc.ArraySize != 1) {
    return E_NOTIMPL;
  }

  const HRESULT usage = CheckUsage(desc.Usage, desc.BindFlags, desc.CPUAccessFlags, initialData != nullptr);
  if (FAILED(usage)) return usage;
  // Checked after the usage rules, so an invalid dynamic description still reports E_INVALIDARG
  // instead of E_NOTIMPL.
  if (desc.Usage == D3D11_USAGE_DYNAMIC) return E_NOTIMPL;

  *resolved = desc;
  resolved->MipLevels = desc.MipLevels == 0 ? fullChain : desc.MipLevels;
  // The loop uses the resolved level count, so with MipLevels 0 the caller must give an entry for
  // every level of the full chain.
  if (initialData != nullptr) {
    for (UINT slice = 0; slice < desc.ArraySize; ++slice) {
      for (UINT level = 0; level < resolved->MipLevels; ++level) {
        // Entries are ordered level-first within each slice: level + slice * MipLevels.
        const D3D11_SUBRESOURCE_DATA& sub = initialData[D3D11CalcSubresource(level, slice, resolved->MipLevels)];
        if (sub.pSysMem == nullptr) return E_INVALIDARG;
        // Only the row pitch is checked, against that level's width; e.g. level 2 of a 256-wide
        // texture needs a pitch that fits 64 texels.
        if (sub.SysMemPitch < RowPitchOf(*format, MipDimension(desc.Width, level))) return E_INVALIDARG;
      }
    }
  }
  return S_OK;
}

HRESULT CheckBlendDesc(const D3D11_BLEND_DESC& desc) {
  // Without independent blending only target 0 applies, so targets 1 to 7 are not checked.
  const int targets = desc.IndependentBlendEnable != FALSE ? 8 : 1;
  for (int i = 0; i < targets; ++i) {
    if (!ValidTargetBlend(desc.RenderTarget[i])) return E_INVALIDARG;
  }
  return S_OK;
}

HRESULT CheckDepthStencilDesc(const D3D11_DEPTH_STENCIL_DESC& desc) {
  // The write mask is all or nothing, not a bit mask.
  if (desc.DepthWriteMask != D3D11_DEPTH_WRITE_MASK_ZERO && desc.DepthWriteMask != D3D11_DEPTH_WRITE_MASK_ALL) {
    return E_INVALIDARG;
  }
  // The depth function is ignored, and so not checked, when depth testing is off; the same holds
  // for both stencil faces below.
  if (desc.DepthEnable != FALSE && !ValidComparison(desc.DepthFunc)) return E_INVALIDARG;
  if (desc.StencilEnable != FALSE && (!ValidStencilFace(desc.FrontFace) || !ValidStencilFace(desc.BackFace))) {
    return E_INVALIDARG;
  }
  return S_OK;
}

HRESULT CheckRasterizerDesc(const D3D11_RASTERIZER_DESC& desc) {
  // Two accepted values, as WIREFRAME and SOLID are the only fill modes.
  if (desc.FillMode != D3D11_FILL_WIREFRAME && desc.FillMode != D3D11_FILL_SOLID) return E_INVALIDARG;
  if (desc.CullMode < D3D11_CULL_NONE || desc.CullMode > D3D11_CULL_BACK) return E_INVALIDARG;
  // Only NaN is refused: infinite bias values and any integer DepthBias pass.
  if (std::isnan(desc.DepthBiasClamp) || std::isnan(desc.SlopeScaledDepthBias)) return E_INVALIDARG;
  return S_OK;
}

HRESULT CheckSamplerDesc(const D3D11_SAMPLER_DESC& desc) {
  if (!ValidFilter(desc.Filter)) return E_INVALIDARG;
  if (!ValidAddress(desc.AddressU) || !ValidAddress(desc.AddressV) || !ValidAddress(desc.AddressW)) {
    return E_INVALIDARG;
  }
  // The anisotropy level is checked against the device maximum even when the filter is not
  // anisotropic.
  if (desc.MaxAnisotropy > D3D11_REQ_MAXANISOTROPY) return E_INVALIDARG;
  // ValidFilter has already passed, so bit 0x40 here means one of the two anisotropic filters.
  const bool anisotropic = (desc.Filter & 0x40) != 0;
  if (anisotropic && desc.MaxAnisotropy == 0) return E_INVALIDARG;
  // Bit 0x80 marks comparison filters, which are the only ones that use ComparisonFunc.
  const bool comparison = (desc.Filter & 0x80) != 0;
  if (comparison && !ValidComparison(desc.ComparisonFunc)) return E_INVALIDARG;
  // Written negated so that NaN also fails.
  if (!(desc.MipLODBias >= -16.0f && desc.MipLODBias <= 15.99f)) return E_INVALIDARG;
  if (std::isnan(desc.MinLOD) || std::isnan(desc.MaxLOD)) return E_INVALIDARG;
  for (float component : desc.BorderColor) {
    if (std::isnan(component)) return E_INVALIDARG;
  }
  return S_OK;
}

HRESULT ResolveShaderResourceView(const D3D11_TEXTURE2D_DESC& texture, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                  D3D11_SHADER_RESOURCE_VIEW_DESC* resolved) {
  // A texture without the shader-resource bind cannot be viewed this way at all.
  if ((texture.BindFlags & D3D11_BIND_SHADER_RESOURCE) == 0) return E_INVALIDARG;
  const FormatInfo* textureFormat = FindFormat(texture.Format);
  D3D11_SHADER_RESOURCE_VIEW_DESC view{};
  if (desc == nullptr) {
    // A texture with a typeless depth format has no readable format to default to.
    if (textureFormat == nullptr || textureFormat->depthTypeless)
      return E_INVALIDARG;  // a typeless texture needs a format
    view.Format = texture.Format;
    if (IsCube(texture)) {
      view.ViewDimension = D3D11_SRV_DIMENSION_TEXTURECUBE;
      // A null description views every level, starting from the most detailed.
      view.TextureCube = {0, texture.MipLevels};
    } else {
      view.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
      view.Texture2D = {0, texture.MipLevels};
    }
    *resolved = view;
    return S_OK;
  }
  view = *desc;
  // UNKNOWN means "the texture's own format", so it is replaced before any format test.
  if (view.Format == DXGI_FORMAT_UNKNOWN) view.Format = texture.Format;
  const FormatInfo* viewFormat = FindFormat(view.Format);
  // The view format must itself be readable, so a view in R24G8_TYPELESS is refused even though it
  // names the texture's own format.
  if (viewFormat == nullptr || !viewFormat->shaderResource) return E_INVALIDARG;
  const bool sameFormat = view.Format == texture.Format;
  // This is the only reinterpretation allowed: the depth bits of the typeless D24S8 layout read as
  // 24-bit UNORM.
  const bool depthAsColor =
      texture.Format == DXGI_FORMAT_R24G8_TYPELESS && view.Format == DXGI_FORMAT_R24_UNORM_X8_TYPELESS;
  if (!sameFormat && !depthAsColor) return E_INVALIDARG;

  UINT count = 0;
  switch (view.ViewDimension) {
    case D3D11_SRV_DIMENSION_TEXTURE2D: {
      // A cube texture must be viewed as a cube, never as a single 2D image.
      if (IsCube(texture) || texture.ArraySize != 1) return E_INVALIDARG;
      const HRESULT mips = ResolveMips(texture, view.Texture2D.MostDetailedMip, view.Texture2D.MipLevels, &count);
      if (FAILED(mips)) return mips;
      // The count is written back resolved, so later code never sees the "rest of the chain"
      // value.
      view.Texture2D.MipLevels = count;
      break;
    }
    case D3D11_SRV_DIMENSION_TEXTURECUBE: {
      if (!IsCube(texture)) return E_INVALIDARG;
      const HRESULT mips = ResolveMips(texture, view.TextureCube.MostDetailedMip, view.TextureCube.MipLevels, &count);
      if (FAILED(mips)) return mips;
      view.TextureCube.MipLevels = count;
      break;
    }
    case D3D11_SRV_DIMENSION_TEXTURE2DARRAY:
    case D3D11_SRV_DIMENSION_TEXTURE2DMS:
    // These are valid dimensions that are not built; any other dimension value is invalid.
    case D3D11_SRV_DIMENSION_TEXTURE2DMSARRAY: return E_NOTIMPL;
    default: return E_INVALIDARG;
  }
  *resolved = view;
  return S_OK;
}

namespace {

// Render-target and depth-stencil views address their texture the same way:
// one mip of a plain 2D texture, or a range of array slices of which this layer
// builds only single-slice ranges.
HRESULT CheckSingleSlice(const D3D11_TEXTURE2D_DESC& texture, UINT mipSlice) {
  // Only a texture with one slice may be viewed as plain 2D.
  if (texture.ArraySize != 1) return E_INVALIDARG;
  if (mipSlice >= texture.MipLevels) return E_INVALIDARG;
  return S_OK;
}

template <typename ArrayView>
HRESULT CheckArraySlices(const D3D11_TEXTURE2D_DESC& texture, const ArrayView& array) {
  if (array.MipSlice >= texture.MipLevels) return E_INVALIDARG;
  // Example on a cube (six slices): first 2 with size 1 passes; first 5 with size 2 reaches 7 and
  // fails; first 0 with size 2 is in range but not built.
  if (array.ArraySize == 0 || array.FirstArraySlice + array.ArraySize > texture.ArraySize) return E_INVALIDARG;
  if (array.ArraySize != 1) return E_NOTIMPL;
  return S_OK;
}

}  // namespace

HRESULT ResolveRenderTargetView(const D3D11_TEXTURE2D_DESC& texture, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                                D3D11_RENDER_TARGET_VIEW_DESC* resolved) {
  if ((texture.BindFlags & D3D11_BIND_RENDER_TARGET) == 0) return E_INVALIDARG;
  D3D11_RENDER_TARGET_VIEW_DESC view{};
  if (desc == nullptr) {
    // A cube has six slices, and a view without a description would cover them all at once.
    if (texture.ArraySize != 1) return E_NOTIMPL;  // all faces at once
    view.Format = texture.Format;
    view.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
    view.Texture2D.MipSlice = 0;
    *resolved = view;
    return S_OK;
  }
  view = *desc;
  if (view.Format == DXGI_FORMAT_UNKNOWN) view.Format = texture.Format;
  // Render-target views do not reinterpret formats, so an explicit format must match the
  // texture's.
  if (view.Format != texture.Format) return E_INVALIDARG;
  switch (view.ViewDimension) {
    case D3D11_RTV_DIMENSION_TEXTURE2D:
      if (const HRESULT hr = CheckSingleSlice(texture, view.Texture2D.MipSlice); FAILED(hr)) return hr;
      break;
    case D3D11_RTV_DIMENSION_TEXTURE2DARRAY:
      if (const HRESULT hr = CheckArraySlices(texture, view.Texture2DArray); FAILED(hr)) return hr;
      break;
    case D3D11_RTV_DIMENSION_TEXTURE2DMS:
    case D3D11_RTV_DIMENSION_TEXTURE2DMSARRAY: return E_NOTIMPL;
    default: return E_INVALIDARG;
  }
  *resolved = view;
  return S_OK;
}

HRESULT ResolveDepthStencilView(const D3D11_TEXTURE2D_DESC& texture, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                                D3D11_DEPTH_STENCIL_VIEW_DESC* resolved) {
  if ((texture.BindFlags & D3D11_BIND_DEPTH_STENCIL) == 0) return E_INVALIDARG;
  D3D11_DEPTH_STENCIL_VIEW_DESC view{};
  if (desc == nullptr) {
    // A typeless depth texture needs an explicit D24S8 view format.
    if (texture.Format != DXGI_FORMAT_D24_UNORM_S8_UINT) return E_INVALIDARG;  // typeless needs a format
    if (texture.ArraySize != 1) return E_NOTIMPL;
    view.Format = texture.Format;
    view.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
    view.Texture2D.MipSlice = 0;
    *resolved = view;
    return S_OK;
  }
  view = *desc;
  if (view.Format == DXGI_FORMAT_UNKNOWN) view.Format = texture.Format;
  if (view.Format != DXGI_FORMAT_D24_UNORM_S8_UINT) return E_INVALIDARG;
  // The view format must be D24S8, and the texture must hold that layout, typed or typeless.
  if (texture.Format != DXGI_FORMAT_D24_UNORM_S8_UINT && texture.Format != DXGI_FORMAT_R24G8_TYPELESS) {
    return E_INVALIDARG;
  }
  // Bits other than the two read-only flags are invalid. The read-only flags themselves are valid
  // but not built.
  if ((view.Flags & ~static_cast<UINT>(D3D11_DSV_READ_ONLY_DEPTH | D3D11_DSV_READ_ONLY_STENCIL)) != 0) {
    return E_INVALIDARG;
  }
  if (view.Flags != 0) return E_NOTIMPL;
  switch (view.ViewDimension) {
    case D3D11_DSV_DIMENSION_TEXTURE2D:
      if (const HRESULT hr = CheckSingleSlice(texture, view.Texture2D.MipSlice); FAILED(hr)) return hr;
      break;
    case D3D11_DSV_DIMENSION_TEXTURE2DARRAY:
      if (const HRESULT hr = CheckArraySlices(texture, view.Texture2DArray); FAILED(hr)) return hr;
      break;
    case D3D11_DSV_DIMENSION_TEXTURE2DMS:
    case D3D11_DSV_DIMENSION_TEXTURE2DMSARRAY: return E_NOTIMPL;
    default: return E_INVALIDARG;
  }
  *resolved = view;
  return S_OK;
}

D3D11_BLEND_DESC DefaultBlendDesc() {
  D3D11_BLEND_DESC desc{};
  for (D3D11_RENDER_TARGET_BLEND_DESC& target : desc.RenderTarget) {
    // Each of the eight targets: blending off, ONE/ZERO with add for colour and alpha, and all
    // channels written.
    target = {FALSE,           D3D11_BLEND_ONE,  D3D11_BLEND_ZERO,   D3D11_BLEND_OP_ADD,
              D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, D3D11_COLOR_WRITE_ENABLE_ALL};
  }
  return desc;
}

D3D11_DEPTH_STENCIL_DESC DefaultDepthStencilDesc() {
  const D3D11_DEPTH_STENCILOP_DESC face{D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP,
                                        D3D11_COMPARISON_ALWAYS};
  // Depth test on with LESS and writes enabled; stencil off, with the default masks and
  // KEEP/ALWAYS on both faces.
  return D3D11_DEPTH_STENCIL_DESC{TRUE,
                                  D3D11_DEPTH_WRITE_MASK_ALL,
                                  D3D11_COMPARISON_LESS,
                                  FALSE,
                                  D3D11_DEFAULT_STENCIL_READ_MASK,
                                  D3D11_DEFAULT_STENCIL_WRITE_MASK,
                                  face,
                                  face};
}

D3D11_RASTERIZER_DESC DefaultRasterizerDesc() {
  // Solid fill, back faces culled, clockwise counted as front, no bias, and depth clipping on;
  // scissor, multisampling and line antialiasing are off.
  return D3D11_RASTERIZER_DESC{D3D11_FILL_SOLID, D3D11_CULL_BACK, FALSE, 0, 0.0f, 0.0f, TRUE, FALSE, FALSE, FALSE};
}

D3D11_SAMPLER_DESC DefaultSamplerDesc() {
  // Trilinear filtering, clamped addressing on all three axes, anisotropy 1, a white border and an
  // unbounded LOD range.
  return D3D11_SAMPLER_DESC{D3D11_FILTER_MIN_MAG_MIP_LINEAR,
                            D3D11_TEXTURE_ADDRESS_CLAMP,
                            D3D11_TEXTURE_ADDRESS_CLAMP,
                            D3D11_TEXTURE_ADDRESS_CLAMP,
                            0.0f,
                            1,
                            D3D11_COMPARISON_NEVER,
                            {1.0f, 1.0f, 1.0f, 1.0f},
                            -FLT_MAX,
                            FLT_MAX};
}

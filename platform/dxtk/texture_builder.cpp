/*
 * Creates a 2D texture, an array or a cube map from prepared subresources, optionally with a
 * shader view and GPU-generated mips. Create maps the image format to a typed one and decides
 * whether mips can be generated. It then builds the texture description and the initial data,
 * creates the texture and, when needed, the view. Mips are generated only through that view, so a
 * view is made even when the caller asks for none. Outputs are nulled on entry and filled only on
 * success.
 */
#include "platform/dxtk/texture_builder.h"

#include <algorithm>
#include <limits>

#include "platform/com/com_ptr.h"

using Microsoft::WRL::ComPtr;

namespace {

// Typeless formats become the typed format a shader reads them with.
DXGI_FORMAT CreatableFormat(DXGI_FORMAT format, bool forceSrgb) {
  // Formats not listed, such as ones that are already sRGB, pass through unchanged, and forceSrgb
  // then has no effect.
  switch (format) {
    case DXGI_FORMAT_R8G8B8A8_TYPELESS:
    case DXGI_FORMAT_R8G8B8A8_UNORM: return forceSrgb ? DXGI_FORMAT_R8G8B8A8_UNORM_SRGB : DXGI_FORMAT_R8G8B8A8_UNORM;
    case DXGI_FORMAT_B8G8R8A8_TYPELESS:
    case DXGI_FORMAT_B8G8R8A8_UNORM: return forceSrgb ? DXGI_FORMAT_B8G8R8A8_UNORM_SRGB : DXGI_FORMAT_B8G8R8A8_UNORM;
    case DXGI_FORMAT_B8G8R8X8_TYPELESS:
    case DXGI_FORMAT_B8G8R8X8_UNORM: return forceSrgb ? DXGI_FORMAT_B8G8R8X8_UNORM_SRGB : DXGI_FORMAT_B8G8R8X8_UNORM;
    case DXGI_FORMAT_BC1_TYPELESS:
    case DXGI_FORMAT_BC1_UNORM: return forceSrgb ? DXGI_FORMAT_BC1_UNORM_SRGB : DXGI_FORMAT_BC1_UNORM;
    case DXGI_FORMAT_BC2_TYPELESS:
    case DXGI_FORMAT_BC2_UNORM: return forceSrgb ? DXGI_FORMAT_BC2_UNORM_SRGB : DXGI_FORMAT_BC2_UNORM;
    case DXGI_FORMAT_BC3_TYPELESS:
    case DXGI_FORMAT_BC3_UNORM: return forceSrgb ? DXGI_FORMAT_BC3_UNORM_SRGB : DXGI_FORMAT_BC3_UNORM;
    default: return format;
  }
}

}  // namespace

bool TextureBuilder::CanGenerateMips(DXGI_FORMAT format) {
  switch (format) {
    case DXGI_FORMAT_R8G8B8A8_UNORM:
    case DXGI_FORMAT_R8G8B8A8_UNORM_SRGB:
    case DXGI_FORMAT_B8G8R8A8_UNORM:
    case DXGI_FORMAT_B8G8R8A8_UNORM_SRGB:
    // The sRGB variant of B8G8R8X8 is not listed, so forcing sRGB on that format turns mip
    // generation off.
    case DXGI_FORMAT_B8G8R8X8_UNORM: return true;
    default: return false;
  }
}

UINT TextureBuilder::FullMipCount(UINT width, UINT height) {
  UINT levels = 1;
  // The loop counts halvings of the larger side: 5×3 gives 3 levels (5×3, 2×1, 1×1), and 256×64
  // gives 9.
  for (UINT size = std::max(width, height); size > 1; size >>= 1) ++levels;
  return levels;
}

HRESULT TextureBuilder::Create(ID3D11Device* device, ID3D11DeviceContext* context, const TextureImage& image,
                               const TextureRequest& request, ID3D11Resource** texture,
                               ID3D11ShaderResourceView** view) {
  // The outputs are cleared first, so callers see null on every failure path.
  if (texture != nullptr) *texture = nullptr;
  if (view != nullptr) *view = nullptr;
  if (device == nullptr || (texture == nullptr && view == nullptr)) return E_INVALIDARG;
  // D3D11 takes one initial-data entry per subresource, with all mip levels of slice 0 first, then
  // slice 1, and so on.
  if (image.subresources.size() != std::size_t{image.mipLevels} * image.arraySize) return E_INVALIDARG;

  const DXGI_FORMAT format = CreatableFormat(image.format, request.forceSrgb);
  // Generation needs a context to run on, a single supplied level and default usage, because the
  // texture must be renderable by the GPU.
  const bool generate = context != nullptr && (request.miscFlags & D3D11_RESOURCE_MISC_GENERATE_MIPS) != 0 &&
                        image.mipLevels == 1 && request.usage == D3D11_USAGE_DEFAULT && CanGenerateMips(format);

  D3D11_TEXTURE2D_DESC desc{};
  desc.Width = image.width;
  desc.Height = image.height;
  desc.ArraySize = image.arraySize;
  desc.Format = format;
  desc.SampleDesc = {1, 0};
  desc.Usage = request.usage;
  desc.BindFlags = request.bindFlags;
  desc.CPUAccessFlags = request.cpuAccessFlags;
  // The caller's cube and generate flags are dropped and set again only from the image and from
  // `generate`, so a request cannot make a cube out of a non-cube image.
  desc.MiscFlags = request.miscFlags & ~(D3D11_RESOURCE_MISC_GENERATE_MIPS | D3D11_RESOURCE_MISC_TEXTURECUBE);
  if (image.isCubeMap) desc.MiscFlags |= D3D11_RESOURCE_MISC_TEXTURECUBE;
  if (!CanGenerateMips(format)) desc.BindFlags &= ~D3D11_BIND_RENDER_TARGET;  // nothing renders into blocks

  // The lower levels of a generated chain start as zeros; GenerateMips fills them.
  std::vector<D3D11_SUBRESOURCE_DATA> initial;
  std::vector<std::uint8_t> zeros;
  if (generate) {
    desc.MipLevels = FullMipCount(image.width, image.height);
    desc.BindFlags |= D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET;
    desc.MiscFlags |= D3D11_RESOURCE_MISC_GENERATE_MIPS;
    const UINT levelOneWidth = std::max(1u, image.width / 2), levelOneHeight = std::max(1u, image.height / 2);
    // Level one is the largest generated level, so one zero buffer of its size, at four bytes per
    // texel, serves every lower level. For 256×64 that is 128 × 32 × 4 = 16,384 bytes.
    if (desc.MipLevels > 1) zeros.assign(std::size_t{levelOneWidth} * levelOneHeight * 4, 0);
    for (UINT slice = 0; slice < image.arraySize; ++slice) {
      // With image.mipLevels equal to 1, subresources[slice] is that slice's only level, so it
      // becomes the top of its chain.
      initial.push_back(image.subresources[slice]);
      for (UINT level = 1; level < desc.MipLevels; ++level) {
        // The row pitch follows each level's width: 256 wide at level 3 gives 32 × 4 bytes.
        initial.push_back(D3D11_SUBRESOURCE_DATA{zeros.data(), std::max(1u, image.width >> level) * 4, 0});
      }
    }
  } else {
    desc.MipLevels = image.mipLevels;
    initial = image.subresources;
  }

  ComPtr<ID3D11Texture2D> created;
  HRESULT result = device->CreateTexture2D(&desc, initial.data(), created.GetAddressOf());
  if (FAILED(result)) return result;

  ComPtr<ID3D11ShaderResourceView> createdView;
  // GenerateMips works through a shader view, so one is created whenever mips are generated. If
  // the caller did not ask for it, the view is released when this function returns.
  if (view != nullptr || generate) {
    D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc{};
    viewDesc.Format = format;
    if (image.isCubeMap) {
      viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURECUBE;
      // A MipLevels of UINT max means the view covers every level from the most detailed one down.
      viewDesc.TextureCube = {0, std::numeric_limits<UINT>::max()};
    } else if (image.arraySize > 1) {
      viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2DARRAY;
      // The array view spans all slices, starting at slice 0.
      viewDesc.Texture2DArray = {0, std::numeric_limits<UINT>::max(), 0, image.arraySize};
    } else {
      viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
      viewDesc.Texture2D = {0, std::numeric_limits<UINT>::max()};
    }
    result = device->CreateShaderResourceView(created.Get(), &viewDesc, createdView.GetAddressOf());
    if (FAILED(result)) return result;
    if (generate) context->GenerateMips(createdView.Get());
  }

  // Detach hands each created object's reference to the caller, who must release it.
  if (texture != nullptr) *texture = created.Detach();
  if (view != nullptr) *view = createdView.Detach();
  return S_OK;
}

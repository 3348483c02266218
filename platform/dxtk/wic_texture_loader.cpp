/*
 * Loads an image from memory or from a file into a single-level 8-bit RGBA texture. Both entry
 * points clear the outputs, check their arguments and turn an allocation failure into
 * E_OUTOFMEMORY. Both then share CreateFromBytes, which decodes the image under the size limit and
 * hands the pixels to TextureBuilder. The memory path passes the default request and no context,
 * so it never builds mips; the file path passes the caller's flags and context.
 */
#include "platform/dxtk/wic_texture_loader.h"

#include <algorithm>
#include <new>
#include <vector>

#include "platform/dxtk/file_bytes.h"
#include "platform/dxtk/image_decoder.h"
#include "platform/dxtk/texture_builder.h"

namespace DirectX {

namespace {

HRESULT CreateFromBytes(ID3D11Device* device, ID3D11DeviceContext* context, const std::uint8_t* data, std::size_t size,
                        std::size_t maxsize, const TextureRequest& request, ID3D11Resource** texture,
                        ID3D11ShaderResourceView** textureView) {
  DecodedImage decoded;
  // The limit goes to the decoder, which checks the header before decoding and
  // takes 0 for its own largest size.
  HRESULT result = ImageDecoder::Decode(
      data, size, decoded, static_cast<std::uint32_t>(std::min<std::size_t>(maxsize, ImageDecoder::kMaxDimension)));
  if (FAILED(result)) return result;

  TextureImage image;
  image.format = DXGI_FORMAT_R8G8B8A8_UNORM;
  image.width = decoded.width;
  image.height = decoded.height;
  // Rows are tightly packed at width × 4 bytes. The slice pitch is unused for a 2D texture.
  // `decoded` must outlive Create, which reads the pixels through this pointer.
  image.subresources.push_back(D3D11_SUBRESOURCE_DATA{decoded.rgba.data(), decoded.width * 4, 0});
  return TextureBuilder::Create(device, context, image, request, texture, textureView);
}

}  // namespace

HRESULT CreateWICTextureFromMemory(ID3D11Device* device, const std::uint8_t* wicData, std::size_t wicDataSize,
                                   ID3D11Resource** texture, ID3D11ShaderResourceView** textureView,
                                   std::size_t maxsize) noexcept {
  // Outputs are cleared first, so the caller sees null on every failure, including bad arguments.
  if (texture != nullptr) *texture = nullptr;
  if (textureView != nullptr) *textureView = nullptr;
  if (device == nullptr || wicData == nullptr || wicDataSize == 0 || (texture == nullptr && textureView == nullptr)) {
    return E_INVALIDARG;
  }
  try {
    return CreateFromBytes(device, nullptr, wicData, wicDataSize, maxsize, TextureRequest{}, texture, textureView);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT CreateWICTextureFromFileEx(ID3D11Device* device, ID3D11DeviceContext* context, const wchar_t* fileName,
                                   std::size_t maxsize, D3D11_USAGE usage, unsigned int bindFlags,
                                   unsigned int cpuAccessFlags, unsigned int miscFlags, WIC_LOADER_FLAGS loadFlags,
                                   ID3D11Resource** texture, ID3D11ShaderResourceView** textureView) noexcept {
  if (texture != nullptr) *texture = nullptr;
  if (textureView != nullptr) *textureView = nullptr;
  if (device == nullptr || fileName == nullptr || (texture == nullptr && textureView == nullptr)) {
    return E_INVALIDARG;
  }
  try {
    std::vector<std::uint8_t> bytes;
    const HRESULT result = FileBytes::Read(fileName, bytes);
    if (FAILED(result)) return result;
    // Of loadFlags, only FORCE_SRGB is read; it becomes the request's forceSrgb.
    const TextureRequest request{usage, bindFlags, cpuAccessFlags, miscFlags, (loadFlags & WIC_LOADER_FORCE_SRGB) != 0};
    return CreateFromBytes(device, context, bytes.data(), bytes.size(), maxsize, request, texture, textureView);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace DirectX

/*
 * Decodes in two passes over the same bytes. stbi_info_from_memory reads only the header, so an
 * image with a side over maxDimension is refused before any decoding. stbi_load_from_memory then
 * decodes to four channels, and the result is copied into image.rgba. The unique_ptr frees the stb
 * buffer on every return path.
 */
#include "platform/dxtk/image_decoder.h"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <memory>

HRESULT ImageDecoder::Decode(const std::uint8_t* bytes, std::size_t size, DecodedImage& image,
                             std::uint32_t maxDimension) {
  image = DecodedImage{};
  if (maxDimension == 0 || maxDimension > kMaxDimension) maxDimension = kMaxDimension;
  // Empty input is tested before the null pointer, so (nullptr, 0) gives COMPONENTNOTFOUND, not
  // E_POINTER.
  if (size == 0) return WINCODEC_ERR_COMPONENTNOTFOUND;
  if (bytes == nullptr) return E_POINTER;
  // stb takes an int length, so larger buffers are refused.
  if (size > static_cast<std::size_t>(INT_MAX)) return HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED);
  const int length = static_cast<int>(size);

  int width = 0, height = 0, channels = 0;
  if (stbi_info_from_memory(bytes, length, &width, &height, &channels) == 0) return WINCODEC_ERR_COMPONENTNOTFOUND;
  if (width <= 0 || height <= 0) return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
  if (static_cast<std::uint32_t>(width) > maxDimension || static_cast<std::uint32_t>(height) > maxDimension) {
    return HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED);
  }

  // Asking for 4 channels makes every result RGBA, whatever count `channels` receives.
  std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> texels(
      stbi_load_from_memory(bytes, length, &width, &height, &channels, 4), &stbi_image_free);
  if (!texels) return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
  // The header said one size; the decoder must agree before its buffer is trusted.
  if (width <= 0 || height <= 0 || static_cast<std::uint32_t>(width) > maxDimension ||
      static_cast<std::uint32_t>(height) > maxDimension) {
    return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
  }
  image.width = static_cast<std::uint32_t>(width);
  image.height = static_cast<std::uint32_t>(height);
  // This is at most 16384 * 16384 * 4 = 2^30 bytes. Example: 640 x 480 copies 1228800 bytes.
  const std::size_t bytesTotal = std::size_t{image.width} * image.height * 4;
  image.rgba.assign(texels.get(), texels.get() + bytesTotal);
  return S_OK;
}

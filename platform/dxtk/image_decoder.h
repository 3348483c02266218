#pragma once
// Decodes compressed image files (PNG, JPEG, BMP, TGA and the other formats
// stb_image reads) into 8-bit RGBA texels, top row first. The bytes are outside
// input: the size is checked before any texel memory is reserved.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/com/hresult.h"

struct DecodedImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

class ImageDecoder {
 public:
  static constexpr std::uint32_t kMaxDimension = 16384;  // Direct3D 11's largest 2D texture

  // S_OK, or WINCODEC_ERR_COMPONENTNOTFOUND when no decoder knows the bytes,
  // HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED) for an image larger than a texture can be,
  // HRESULT_FROM_WIN32(ERROR_INVALID_DATA) when the data is broken. An image
  // with a side longer than `maxDimension` (at most kMaxDimension) is refused
  // from its header, before any texel is decoded.
  static HRESULT Decode(const std::uint8_t* bytes, std::size_t size, DecodedImage& image,
                        std::uint32_t maxDimension = kMaxDimension);
};

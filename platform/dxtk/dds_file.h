#pragma once
// Reads a DDS file into its texture description and the byte ranges of its
// subresources. Everything in the file is outside input: each header field is
// checked, and every size is computed without overflow and checked against the
// bytes that are really there before anything points into them.
//
// Understood: 2D textures and cube maps (all six faces) with their mip chains;
// 32-bit RGBA, BGRA and BGRX in the legacy header; DXT1 to DXT5 as BC1 to BC3; and
// the DX10 header with those formats (typeless and sRGB forms included) and arrays.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/hresult.h"
#include "platform/d3d11/dxgi.h"

struct DdsSubresource {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::size_t offset = 0;  // from the start of the file
  std::size_t size = 0;
  std::uint32_t rowPitch = 0;  // bytes per row of texels, or per row of 4x4 blocks
};

struct DdsImage {
  DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t mipLevels = 0;
  std::uint32_t arraySize = 0;  // faces included: a cube map has 6 per cube
  bool isCubeMap = false;
  // Slice-major, as Direct3D numbers subresources: slice 0 levels 0..n-1, slice 1 ...
  // Cube faces are slices in the order +X, -X, +Y, -Y, +Z, -Z.
  std::vector<DdsSubresource> subresources;
};

class DdsFile {
 public:
  static constexpr std::uint32_t kMaxDimension = 16384;  // Direct3D 11's largest 2D texture
  static constexpr std::uint32_t kMaxArraySize = 2048;

  // S_OK and `image` filled, or a failure: HRESULT_FROM_WIN32(ERROR_INVALID_DATA) for a
  // broken header, ERROR_HANDLE_EOF for data the file does not hold, ERROR_NOT_SUPPORTED
  // for a valid file of a kind this reader does not take (volume textures, other formats),
  // with what it is in `why` (when given): "DXGI format 9999 is not one the loader reads".
  static HRESULT Parse(const std::uint8_t* bytes, std::size_t size, DdsImage& image, std::string* why = nullptr);

  // Bytes per 4x4 block for the block-compressed formats, 0 for the others.
  static std::uint32_t BlockBytes(DXGI_FORMAT format);
  // Bytes per texel for the uncompressed formats this reader takes, 0 for the others.
  static std::uint32_t TexelBytes(DXGI_FORMAT format);
};

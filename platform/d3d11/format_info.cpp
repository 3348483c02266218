/*
 * Holds the table of supported formats and the size arithmetic built on it. Each row gives the
 * bytes per pixel, or per 4x4 block, and the uses allowed. Per its flags, a typeless depth texture
 * is R24G8_TYPELESS, viewed as D24_UNORM_S8_UINT for depth and as R24_UNORM_X8_TYPELESS for
 * sampling. RowPitchOf and RowCountOf take a row found by FindFormat, and FullMipCount gives the
 * length of a full chain.
 */
#include "platform/d3d11/format_info.h"

#include <algorithm>
#include <array>

namespace {

// clang-format off
constexpr std::array kFormats{
  //          format                               bytes  bc    tex    srv    rt     ds     dtl    vtx    n  type
  FormatInfo{DXGI_FORMAT_R32G32B32A32_FLOAT,       16, false, true,  true,  true,  false, false, true,  4, ComponentType::Float},
  FormatInfo{DXGI_FORMAT_R32G32B32_FLOAT,          12, false, false, false, false, false, false, true,  3, ComponentType::Float},
  FormatInfo{DXGI_FORMAT_R32G32_FLOAT,              8, false, false, false, false, false, false, true,  2, ComponentType::Float},
  FormatInfo{DXGI_FORMAT_R32_FLOAT,                 4, false, true,  true,  true,  false, false, true,  1, ComponentType::Float},
  FormatInfo{DXGI_FORMAT_R32G32B32A32_UINT,        16, false, false, false, false, false, false, true,  4, ComponentType::Uint},
  FormatInfo{DXGI_FORMAT_R32G32_UINT,               8, false, false, false, false, false, false, true,  2, ComponentType::Uint},
  FormatInfo{DXGI_FORMAT_R32_UINT,                  4, false, false, false, false, false, false, true,  1, ComponentType::Uint},
  FormatInfo{DXGI_FORMAT_R16G16B16A16_FLOAT,        8, false, true,  true,  true,  false, false, false, 4, ComponentType::Float},
  FormatInfo{DXGI_FORMAT_R8G8B8A8_UNORM,            4, false, true,  true,  true,  false, false, true,  4, ComponentType::Float},
  FormatInfo{DXGI_FORMAT_R8G8B8A8_UNORM_SRGB,       4, false, true,  true,  true,  false, false, false, 4, ComponentType::Float},
  FormatInfo{DXGI_FORMAT_B8G8R8A8_UNORM,            4, false, true,  true,  true,  false, false, false, 4, ComponentType::Float},
  FormatInfo{DXGI_FORMAT_B8G8R8A8_UNORM_SRGB,       4, false, true,  true,  true,  false, false, false, 4, ComponentType::Float},
  FormatInfo{DXGI_FORMAT_B8G8R8X8_UNORM,            4, false, true,  true,  true,  false, false, false, 4, ComponentType::Float},
  FormatInfo{DXGI_FORMAT_R8G8_UNORM,                2, false, true,  true,  true,  false, false, false, 2, ComponentType::Float},
  FormatInfo{DXGI_FORMAT_R8_UNORM,                  1, false, true,  true,  true,  false, false, false, 1, ComponentType::Float},
  FormatInfo{DXGI_FORMAT_BC1_UNORM,                 8, true,  true,  true,  false, false, false, false, 4, ComponentType::Float},
  FormatInfo{DXGI_FORMAT_BC1_UNORM_SRGB,            8, true,  true,  true,  false, false, false, false, 4, ComponentType::Float},
  FormatInfo{DXGI_FORMAT_BC2_UNORM,                16, true,  true,  true,  false, false, false, false, 4, ComponentType::Float},
  FormatInfo{DXGI_FORMAT_BC2_UNORM_SRGB,           16, true,  true,  true,  false, false, false, false, 4, ComponentType::Float},
  FormatInfo{DXGI_FORMAT_BC3_UNORM,                16, true,  true,  true,  false, false, false, false, 4, ComponentType::Float},
  FormatInfo{DXGI_FORMAT_BC3_UNORM_SRGB,           16, true,  true,  true,  false, false, false, false, 4, ComponentType::Float},
  FormatInfo{DXGI_FORMAT_D24_UNORM_S8_UINT,         4, false, true,  false, false, true,  false, false, 2, ComponentType::Float},
  FormatInfo{DXGI_FORMAT_R24G8_TYPELESS,            4, false, true,  false, false, false, true,  false, 2, ComponentType::Float},
  FormatInfo{DXGI_FORMAT_R24_UNORM_X8_TYPELESS,     4, false, false, true,  false, false, false, false, 1, ComponentType::Float},
};
// clang-format on

}  // namespace

// A linear search over a static table, so the returned pointer stays valid for the whole program.
// Each format appears once, so the order of rows does not matter.
const FormatInfo* FindFormat(DXGI_FORMAT format) {
  for (const FormatInfo& info : kFormats) {
    if (info.format == format) return &info;
  }
  return nullptr;
}

UINT RowPitchOf(const FormatInfo& info, UINT width) {
  // Width is rounded up to whole 4-pixel blocks: BC1 at width 10 needs 3 blocks of 8 bytes, 24
  // bytes in all, and width 1 still needs 8 bytes.
  if (info.blockCompressed) return ((width + 3) / 4) * info.bytesPerBlock;
  // For example, R8G8B8A8_UNORM at width 10 takes 40 bytes.
  return width * info.bytesPerBlock;
}

// For block-compressed formats the rows are block rows: height 10 gives 3 and height 1 gives 1.
UINT RowCountOf(const FormatInfo& info, UINT height) { return info.blockCompressed ? (height + 3) / 4 : height; }

UINT FullMipCount(UINT width, UINT height) {
  UINT size = std::max(width, height);
  UINT levels = 1;
  // Counts halvings of the larger side until it reaches 1. For 300x200 the side goes 300, 150, 75,
  // 37, 18, 9, 4, 2, 1, which is nine levels, while 0x0 and 1x1 give 1.
  while (size > 1) {
    size >>= 1;
    ++levels;
  }
  return levels;
}

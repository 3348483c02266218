/*
 * Builds a DDS file in memory from the builder's fields: the magic, a 124-byte header, an optional
 * DX10 extension, then the data for each slice and, within it, each mip level. All values are
 * written as little-endian 32-bit words. Block-compressed formats get zero-filled blocks. Other
 * formats get 32-bit texels from fill, or opaque red when fill is empty, with red and blue swapped
 * for BGR formats.
 */
#include "tests/platform/dxtk/dds_builder.h"

#include <algorithm>

#include "platform/dxtk/dds_file.h"

namespace {

// Low byte first, e.g. 124 becomes 7C 00 00 00.
void Append(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The first character goes in the low byte, so written out the bytes read in text order.
constexpr std::uint32_t FourCC(const char (&text)[5]) {
  return std::uint32_t(std::uint8_t(text[0])) | (std::uint32_t(std::uint8_t(text[1])) << 8) |
         (std::uint32_t(std::uint8_t(text[2])) << 16) | (std::uint32_t(std::uint8_t(text[3])) << 24);
}

bool IsBgr(DXGI_FORMAT format) {
  return format == DXGI_FORMAT_B8G8R8A8_UNORM || format == DXGI_FORMAT_B8G8R8X8_UNORM ||
         format == DXGI_FORMAT_B8G8R8A8_UNORM_SRGB || format == DXGI_FORMAT_B8G8R8A8_TYPELESS;
}

}  // namespace

// Overwrites four bytes in place at offset; offset + 4 must not exceed the vector's size.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::vector<std::uint8_t> DdsBuilder::Build() const {
  std::vector<std::uint8_t> bytes;
  Append(bytes, FourCC("DDS "));
  Append(bytes, 124);
  Append(bytes, 0x1 | 0x2 | 0x4 | 0x1000 | (mipLevels > 1 ? 0x20000 : 0));
  Append(bytes, height);
  Append(bytes, width);
  Append(bytes, 0);  // pitch
  Append(bytes, 0);  // depth
  Append(bytes, mipLevels);
  // Reserved words. The header is 31 words, 124 bytes, counting the 8-word pixel format and the 5
  // words at the end.
  for (int i = 0; i < 11; ++i) Append(bytes, 0);
  // Pixel format.
  Append(bytes, 32);
  const std::uint32_t blockBytes = DdsFile::BlockBytes(format);
  if (dx10Header) {
    Append(bytes, 0x4);
    Append(bytes, FourCC("DX10"));
    for (int i = 0; i < 5; ++i) Append(bytes, 0);
  } else if (blockBytes != 0) {
    Append(bytes, 0x4);
    // Every block format other than BC1 and BC2 is labelled "DXT5".
    Append(bytes, format == DXGI_FORMAT_BC1_UNORM   ? FourCC("DXT1")
                  : format == DXGI_FORMAT_BC2_UNORM ? FourCC("DXT3")
                                                    : FourCC("DXT5"));
    for (int i = 0; i < 5; ++i) Append(bytes, 0);
  } else {
    // Only B8G8R8X8 is written without an alpha mask.
    const bool alpha = format != DXGI_FORMAT_B8G8R8X8_UNORM;
    Append(bytes, 0x40 | (alpha ? 0x1 : 0));
    Append(bytes, 0);
    Append(bytes, 32);
    // BGR formats put red in bits 16..23; all others put red in the low byte.
    if (IsBgr(format)) {
      Append(bytes, 0x00FF0000u);
      Append(bytes, 0x0000FF00u);
      Append(bytes, 0x000000FFu);
    } else {
      Append(bytes, 0x000000FFu);
      Append(bytes, 0x0000FF00u);
      Append(bytes, 0x00FF0000u);
    }
    Append(bytes, alpha ? 0xFF000000u : 0);
  }
  Append(bytes, 0x1000 | (mipLevels > 1 ? 0x400008 : 0) | (cubeMap ? 0x8 : 0));  // caps
  // Cube face bits go in the legacy header only; with the DX10 header the cube is marked in its
  // misc word instead.
  Append(bytes, cubeMap && !dx10Header ? 0x200 | 0xFC00 : 0);                    // caps2
  for (int i = 0; i < 3; ++i) Append(bytes, 0);
  std::uint32_t slices = 1;
  if (dx10Header) {
    Append(bytes, format);
    Append(bytes, 3);  // TEXTURE2D
    Append(bytes, cubeMap ? 0x4 : 0);
    Append(bytes, arraySize);
    Append(bytes, 0);
    // arraySize counts only with the DX10 header. There a cube of arraySize 2 gives 12 slices; a
    // legacy cube always gives 6.
    slices = arraySize * (cubeMap ? 6 : 1);
  } else if (cubeMap) {
    slices = 6;
  }

  // A mipLevels of 0 still writes one level.
  const std::uint32_t levels = std::max(1u, mipLevels);
  for (std::uint32_t slice = 0; slice < slices; ++slice) {
    for (std::uint32_t level = 0; level < levels; ++level) {
      // Halved per level and clamped at 1, e.g. 8x2 at level 2 gives 2x1.
      const std::uint32_t w = std::max(1u, width >> level), h = std::max(1u, height >> level);
      if (blockBytes != 0) {
        // Blocks of 4x4 texels, rounded up, e.g. 5 wide needs 2; the new bytes are zero.
        bytes.resize(bytes.size() + std::size_t{std::max(1u, (w + 3) / 4)} * std::max(1u, (h + 3) / 4) * blockBytes);
        continue;
      }
      for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) {
          // fill returns 0xRRGGBBAA, taken apart by shifts below.
          const std::uint32_t rgba = fill ? fill(slice, level, x, y) : 0xFF0000FFu;
          std::uint8_t r = rgba >> 24, g = rgba >> 16, b = rgba >> 8, a = rgba;
          if (IsBgr(format)) std::swap(r, b);
          bytes.insert(bytes.end(), {r, g, b, a});
        }
      }
    }
  }
  return bytes;
}

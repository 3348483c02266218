#pragma once
// Builds DDS files in memory for the loader tests.
#include <cstdint>
#include <vector>

#include "platform/d3d11/dxgi.h"

struct DdsBuilder {
  std::uint32_t width = 4;
  std::uint32_t height = 4;
  std::uint32_t mipLevels = 1;  // written as the mip count; 0 is written as 0
  bool cubeMap = false;
  bool dx10Header = false;
  std::uint32_t arraySize = 1;  // DX10 header only
  DXGI_FORMAT format = DXGI_FORMAT_R8G8B8A8_UNORM;

  // Texel (x, y) of `level` in `slice` is Fill(slice, level, x, y) (RGBA for the
  // uncompressed formats, written in the format's byte order); compressed formats
  // get zeroed blocks.
  std::uint32_t (*fill)(std::uint32_t slice, std::uint32_t level, std::uint32_t x, std::uint32_t y) = nullptr;

  std::vector<std::uint8_t> Build() const;
  // Offsets of header fields, for tests that damage them.
  static constexpr std::size_t kHeightOffset = 12;
  static constexpr std::size_t kWidthOffset = 16;
  static constexpr std::size_t kMipCountOffset = 28;
  static constexpr std::size_t kPixelFormatFlagsOffset = 80;
  static constexpr std::size_t kFourCCOffset = 84;
  static constexpr std::size_t kCaps2Offset = 112;
  static constexpr std::size_t kDx10FormatOffset = 128;
  static constexpr std::size_t kDx10DimensionOffset = 132;
  static constexpr std::size_t kDx10ArraySizeOffset = 140;
};

void PutU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value);

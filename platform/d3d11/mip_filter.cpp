/*
 * Computes the next mip level of tightly packed RGBA8 images, with any number of layers stacked,
 * by bilinear sampling at each destination texel's centre. Taps precomputes, for each axis, two
 * source texels and a blend weight per destination index. Colour channels are decoded through a
 * 256-entry table and filtered in linear light when srgb is set. Alpha is always filtered as plain
 * values.
 */
#include "platform/d3d11/mip_filter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gl_backend {
namespace {

struct Tap {
  std::uint32_t first;
  std::uint32_t second;
  float weight;  // of the second
};

// Where each texel of a side of `to` texels samples a side of `from` texels.
std::vector<Tap> Taps(std::uint32_t from, std::uint32_t to) {
  std::vector<Tap> taps(to);
  for (std::uint32_t i = 0; i < to; ++i) {
    // Maps destination centres into the source. Halving 5 to 2 gives centres 0.75 and 3.25, so the
    // taps are (0, 1, 0.75) and (3, 4, 0.25). Even halving always gives weight 0.5.
    const double centre = (double(i) + 0.5) * double(from) / double(to) - 0.5;
    // Clamping keeps edge taps in range. When from is 1, the centre is pinned to 0 and both taps
    // read texel 0.
    const double clamped = std::clamp(centre, 0.0, double(from - 1));
    const auto first = static_cast<std::uint32_t>(std::floor(clamped));
    taps[i] = Tap{first, std::min(first + 1, from - 1), static_cast<float>(clamped - first)};
  }
  return taps;
}

float Decode(std::uint8_t value, bool srgb) {
  const float c = value / 255.0f;
  if (!srgb) return c;
  // The standard sRGB curve, from encoded to linear.
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

std::uint8_t Encode(float value, bool srgb) {
  float c = std::clamp(value, 0.0f, 1.0f);
  if (srgb) c = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
  return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::vector<std::uint8_t> NextMipLevelRgba8(const std::vector<std::uint8_t>& source, std::uint32_t width,
                                            std::uint32_t height, std::uint32_t layers, bool srgb) {
  const std::uint32_t nextWidth = std::max(1u, width / 2);
  const std::uint32_t nextHeight = std::max(1u, height / 2);
  std::vector<std::uint8_t> next(std::size_t(nextWidth) * nextHeight * layers * 4);
  // Zero sizes or a short source yield a zero-filled result of the right size, without reading the
  // source.
  if (width == 0 || height == 0 || source.size() < std::size_t(width) * height * layers * 4) return next;

  // Row 0 decodes plain values for alpha. Row 1 applies the sRGB curve only when srgb is set;
  // otherwise it matches row 0.
  std::array<std::array<float, 256>, 2> decoded{};  // [colour is sRGB][byte]
  for (int value = 0; value < 256; ++value) {
    decoded[0][value] = Decode(std::uint8_t(value), false);
    decoded[1][value] = Decode(std::uint8_t(value), srgb);
  }
  const std::vector<Tap> columns = Taps(width, nextWidth);
  const std::vector<Tap> rows = Taps(height, nextHeight);
  for (std::uint32_t layer = 0; layer < layers; ++layer) {
    const std::uint8_t* image = source.data() + std::size_t(layer) * width * height * 4;
    std::uint8_t* out = next.data() + std::size_t(layer) * nextWidth * nextHeight * 4;
    for (std::uint32_t y = 0; y < nextHeight; ++y) {
      const Tap& row = rows[y];
      for (std::uint32_t x = 0; x < nextWidth; ++x) {
        const Tap& column = columns[x];
        const std::size_t texels[4] = {(std::size_t(row.first) * width + column.first) * 4,
                                       (std::size_t(row.first) * width + column.second) * 4,
                                       (std::size_t(row.second) * width + column.first) * 4,
                                       (std::size_t(row.second) * width + column.second) * 4};
        // The four bilinear weights sum to 1; with even halving each one is 0.25, a 2x2 box
        // average.
        const float weights[4] = {(1 - row.weight) * (1 - column.weight), (1 - row.weight) * column.weight,
                                  row.weight * (1 - column.weight), row.weight * column.weight};
        for (int channel = 0; channel < 4; ++channel) {
          const auto& table = decoded[channel < 3 ? 1 : 0];
          float sum = 0.0f;
          for (int tap = 0; tap < 4; ++tap) sum += weights[tap] * table[image[texels[tap] + channel]];
          // Colour is re-encoded to sRGB when srgb is set; alpha is only rounded and clamped.
          out[(std::size_t(y) * nextWidth + x) * 4 + channel] = Encode(sum, srgb && channel < 3);
        }
      }
    }
  }
  return next;
}

}  // namespace gl_backend

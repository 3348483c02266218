/*
 * Tests NextMipLevelRgba8, which takes one level's RGBA8 texels with width, height, layer count
 * and an sRGB flag, and returns the next level down. Row builds single rows in which only red
 * varies.
 */
#include "platform/d3d11/mip_filter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Texels = std::vector<std::uint8_t>;

// Texels of one row, each given as its red value; green 10, blue 20, alpha 255.
Texels Row(const std::vector<int>& reds) {
  Texels texels;
  for (const int red : reds) texels.insert(texels.end(), {std::uint8_t(red), 10, 20, 255});
  return texels;
}

// Each output texel reads the source at its own centre. With five texels, output texel 0 samples
// at 1.25, between 0 and 100, giving 75. Output texel 1 samples at 3.75, between 40 and 80, giving
// 50. In the 2x2 block, blue averages (0+8+12+255)/4 = 68.75 and comes out as 69, so results are
// rounded.
TEST(MipFilterTest, EachTexelSamplesTheLevelAboveAtItsCentre) {
  const struct {
    const char* what;
    Texels source;
    std::uint32_t width, height, layers;
    Texels expected;
  } cases[] = {
      {"even sides average pairs", Row({0, 100, 200, 250}), 4, 1, 1, Row({50, 225})},
      {"a 2x2 block averages all four",
       Texels{0, 0, 0, 0, 100, 40, 8, 200, 40, 80, 12, 100, 60, 120, 255, 255}, 2, 2, 1, Texels{50, 60, 69, 139}},
      {"three texels give the middle one", Row({0, 90, 255}), 3, 1, 1, Row({90})},
      {"five texels weigh by distance", Row({0, 100, 200, 40, 80}), 5, 1, 1, Row({75, 50})},
      {"a side of one stays one", Row({30, 70}), 1, 2, 1, Row({50})},
      {"layers are filtered each on its own", Row({0, 100, 200, 250}), 2, 1, 2, Row({50, 225})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gl_backend::NextMipLevelRgba8(c.source, c.width, c.height, c.layers, false), c.expected) << c.what;
  }
}

TEST(MipFilterTest, SrgbColourIsAveragedAsLightAndAlphaAsIs) {
  const Texels source{0, 0, 0, 0, 255, 255, 255, 255};
  const Texels srgb = gl_backend::NextMipLevelRgba8(source, 2, 1, 1, true);
  const Texels linear = gl_backend::NextMipLevelRgba8(source, 2, 1, 1, false);
  ASSERT_EQ(srgb.size(), 4u);
  // Half the light of white is encoded as 187.5 in sRGB.
  for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(srgb[channel], 188, 1) << channel;
  EXPECT_NEAR(srgb[3], 128, 1);
  // sRGB only changes how colour is averaged: alpha comes out the same as in linear mode.
  EXPECT_EQ(srgb[3], linear[3]);
  EXPECT_NEAR(linear[0], 128, 1);
}

// Two texels (8 bytes) are given where 4x4 needs 64 bytes. The result is still the full 2x2 level
// of 16 bytes, all zero.
TEST(MipFilterTest, TooFewTexelsGiveTransparentBlackInsteadOfReadingPastThem) {
  const Texels next = gl_backend::NextMipLevelRgba8(Row({1, 2}), 4, 4, 1, false);
  EXPECT_EQ(next, Texels(2 * 2 * 4, 0));
}

}  // namespace

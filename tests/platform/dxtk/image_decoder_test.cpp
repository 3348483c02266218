/*
 * Tests ImageDecoder::Decode on PNG, BMP, TGA and JPEG files that EncodeImage builds in memory,
 * expecting tightly packed RGBA rows back. Lossless formats must give back the exact texels,
 * three-channel input gains opaque alpha, and JPEG must land near its colour. Bad input must fail
 * with a given HRESULT and leave rgba empty, and an oversized header must be refused. Truncated or
 * damaged files must either fail or give a buffer of exactly width * height * 4 bytes.
 */
#include "platform/dxtk/image_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "tests/platform/dxtk/image_files.h"

namespace {

// 3x2 RGBA: every texel different, alpha included.
std::vector<std::uint8_t> SmallRgba() {
  // Texel i is (40i, 200 - 30i, 7, 255 - 20i), so no two texels or alpha values match and a
  // swapped or dropped channel shows up.
  std::vector<std::uint8_t> texels;
  for (int i = 0; i < 6; ++i)
    texels.insert(texels.end(), {std::uint8_t(40 * i), std::uint8_t(200 - 30 * i), 7, std::uint8_t(255 - 20 * i)});
  return texels;
}

TEST(ImageDecoderTest, LosslessFormatsDecodeToTheSameTexels) {
  const auto texels = SmallRgba();
  for (const ImageFileKind kind : {ImageFileKind::Png, ImageFileKind::Tga}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const auto file = EncodeImage(kind, 3, 2, 4, texels);
    DecodedImage image;
    ASSERT_EQ(ImageDecoder::Decode(file.data(), file.size(), image), S_OK);
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(image.rgba, texels);
  }
}

TEST(ImageDecoderTest, ImagesWithoutAlphaBecomeOpaque) {
  // Four RGB texels with no alpha channel; each must come back with alpha 255 added.
  const std::vector<std::uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
  for (const ImageFileKind kind : {ImageFileKind::Png, ImageFileKind::Bmp}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const auto file = EncodeImage(kind, 2, 2, 3, rgb);
    DecodedImage image;
    ASSERT_EQ(ImageDecoder::Decode(file.data(), file.size(), image), S_OK);
    const std::vector<std::uint8_t> expected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255};
    EXPECT_EQ(image.rgba, expected);
  }
}

TEST(ImageDecoderTest, JpegDecodesCloseToItsColour) {
  std::vector<std::uint8_t> rgb;
  // A flat 16x16 colour at quality 95, checked to within 4 per channel.
  for (int i = 0; i < 16 * 16; ++i) rgb.insert(rgb.end(), {200, 100, 50});
  const auto file = EncodeImage(ImageFileKind::Jpeg, 16, 16, 3, rgb);
  DecodedImage image;
  ASSERT_EQ(ImageDecoder::Decode(file.data(), file.size(), image), S_OK);
  ASSERT_EQ(image.rgba.size(), 16u * 16 * 4);
  EXPECT_NEAR(image.rgba[0], 200, 4);
  EXPECT_NEAR(image.rgba[1], 100, 4);
  EXPECT_NEAR(image.rgba[2], 50, 4);
  EXPECT_EQ(image.rgba[3], 255);
}

TEST(ImageDecoderTest, UnknownBytesAndEmptyInputAreRefused) {
  // Plain text matches no image format.
  const std::string text = "certainly not an image, just words";
  DecodedImage image;
  EXPECT_EQ(ImageDecoder::Decode(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), image),
            WINCODEC_ERR_COMPONENTNOTFOUND);
  // Zero bytes give the same result as unknown bytes, not a pointer error.
  EXPECT_EQ(ImageDecoder::Decode(reinterpret_cast<const std::uint8_t*>(text.data()), 0, image),
            WINCODEC_ERR_COMPONENTNOTFOUND);
  // A null buffer with a non-zero length is a pointer error.
  EXPECT_EQ(ImageDecoder::Decode(nullptr, 10, image), E_POINTER);
  EXPECT_TRUE(image.rgba.empty());
}

// The header's size is checked before any texel memory is taken.
TEST(ImageDecoderTest, AnImageLargerThanATextureIsRefused) {
  auto file = EncodeImage(ImageFileKind::Png, 3, 2, 4, SmallRgba());
  // IHDR width, big-endian, right after the signature and the chunk's length and type.
  file[16] = 0;
  file[17] = 0;
  file[18] = 0x4E;
  file[19] = 0x20;  // 20000
  DecodedImage image;
  EXPECT_EQ(ImageDecoder::Decode(file.data(), file.size(), image), HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED));
  EXPECT_TRUE(image.rgba.empty());
}

TEST(ImageDecoderTest, TruncatedAndDamagedFilesFailCleanly) {
  std::vector<std::uint8_t> texels(32 * 32 * 4);
  // A fixed seed keeps the random texels, and so the files, the same on every run.
  std::mt19937 random(5);
  for (auto& t : texels) t = static_cast<std::uint8_t>(random());
  for (const ImageFileKind kind : {ImageFileKind::Png, ImageFileKind::Bmp, ImageFileKind::Jpeg}) {
    const auto file = EncodeImage(kind, 32, 32, 4, texels);
    // Lengths step by 1 + length / 16: every length up to 16, then wider steps, such as 11 at
    // length 160.
    for (std::size_t length = 0; length < file.size(); length += 1 + length / 16) {
      DecodedImage image;
      // A short file may still decode; if it does, its buffer must match the size it reports.
      if (SUCCEEDED(ImageDecoder::Decode(file.data(), length, image))) {
        EXPECT_EQ(image.rgba.size(), std::size_t{image.width} * image.height * 4);
      }
    }
    for (int round = 0; round < 200; ++round) {
      auto damaged = file;
      // Each round overwrites four bytes within the first 64, where the headers and their sizes
      // lie.
      for (int i = 0; i < 4; ++i) damaged[random() % std::min<std::size_t>(damaged.size(), 64)] = random();
      DecodedImage image;
      if (SUCCEEDED(ImageDecoder::Decode(damaged.data(), damaged.size(), image))) {
        // Damaged sizes that still decode must stay within the decoder's limit.
        EXPECT_LE(image.width, ImageDecoder::kMaxDimension);
        EXPECT_EQ(image.rgba.size(), std::size_t{image.width} * image.height * 4);
      }
    }
  }
}

}  // namespace

/*
 * Tests DdsFile::Parse on DDS files that DdsBuilder builds in memory, some then damaged byte by
 * byte. A well-formed file must give the right format, sizes and cube and array flags. It must
 * also give one subresource per slice and level, whose offset, row pitch and size locate that
 * level's texels in the buffer. A damaged header must fail with its own HRESULT and leave the
 * subresource list empty, and only valid but unsupported files fill in the reason string.
 * Truncated files and seeded random damage check that a parse that succeeds never points past the
 * buffer.
 */
#include "platform/dxtk/dds_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "tests/platform/dxtk/dds_builder.h"

namespace {

// Expected results: kInvalidData for a header that breaks the format, kEndOfFile where the header
// is sound but its data would run past the buffer, and kNotSupported for a valid file the loader
// does not read.
constexpr HRESULT kInvalidData = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
constexpr HRESULT kEndOfFile = HRESULT_FROM_WIN32(38);
constexpr HRESULT kNotSupported = HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED);

// Packs slice, level, x and y into one byte each, so a texel read back shows which face, level and
// position it came from; Pattern(1, 2, 3, 1) gives the bytes 50, 100, 48, 0xF1. Each field fits
// its byte only for slice up to 6, level up to 5 and x, y up to 15.
std::uint32_t Pattern(std::uint32_t slice, std::uint32_t level, std::uint32_t x, std::uint32_t y) {
  return (slice * 40 + 10) << 24 | (level * 50) << 16 | (x * 16) << 8 | (0xF0 + y);
}

// Reads a four-byte texel with its first byte most significant, so it equals Pattern's value for
// the R8G8B8A8 data the builder writes here.
std::uint32_t TexelAt(const std::vector<std::uint8_t>& bytes, const DdsSubresource& sub, std::uint32_t x,
                      std::uint32_t y) {
  // Rows lie rowPitch bytes apart; 4 bytes per texel is right only for the 32-bit uncompressed
  // formats these tests read back.
  const std::uint8_t* t = bytes.data() + sub.offset + y * sub.rowPitch + x * 4;
  return std::uint32_t(t[0]) << 24 | std::uint32_t(t[1]) << 16 | std::uint32_t(t[2]) << 8 | t[3];
}

TEST(DdsFileTest, ReadsA2DTextureWithItsMipChain) {
  DdsBuilder builder;
  builder.width = 8;
  builder.height = 4;
  builder.mipLevels = 4;
  builder.fill = Pattern;
  const auto bytes = builder.Build();

  DdsImage image;
  ASSERT_EQ(DdsFile::Parse(bytes.data(), bytes.size(), image), S_OK);
  EXPECT_EQ(image.format, DXGI_FORMAT_R8G8B8A8_UNORM);
  EXPECT_EQ(image.width, 8u);
  EXPECT_EQ(image.height, 4u);
  EXPECT_EQ(image.mipLevels, 4u);
  EXPECT_EQ(image.arraySize, 1u);
  EXPECT_FALSE(image.isCubeMap);
  ASSERT_EQ(image.subresources.size(), 4u);
  // Each level halves both sides and stops at 1: 8x4, 4x2, 2x1, 1x1.
  const std::uint32_t expectedSizes[][2] = {{8, 4}, {4, 2}, {2, 1}, {1, 1}};
  // Level data starts after the 4-byte magic and the 124-byte header; with no DX10 header, levels
  // of 128, 32, 8 and 4 bytes follow back to back, so the file is 300 bytes.
  std::size_t offset = 128;
  for (std::uint32_t level = 0; level < 4; ++level) {
    const DdsSubresource& sub = image.subresources[level];
    EXPECT_EQ(sub.width, expectedSizes[level][0]);
    EXPECT_EQ(sub.height, expectedSizes[level][1]);
    EXPECT_EQ(sub.rowPitch, sub.width * 4);
    EXPECT_EQ(sub.offset, offset);
    offset += sub.size;
    // The bottom-right texel shows that each level's offset and pitch point at that level's own
    // data.
    EXPECT_EQ(TexelAt(bytes, sub, sub.width - 1, sub.height - 1), Pattern(0, level, sub.width - 1, sub.height - 1));
  }
  // Nothing may follow the last level.
  EXPECT_EQ(offset, bytes.size());
}

TEST(DdsFileTest, CubeMapFacesAreSlicesInDirect3DOrder) {
  // Both header kinds mark a 4x4 cube map, and both must give six slices.
  for (const bool dx10 : {false, true}) {
    SCOPED_TRACE(dx10 ? "DX10 header" : "legacy header");
    DdsBuilder builder;
    builder.cubeMap = true;
    builder.dx10Header = dx10;
    builder.mipLevels = 2;
    builder.fill = Pattern;
    const auto bytes = builder.Build();
    DdsImage image;
    ASSERT_EQ(DdsFile::Parse(bytes.data(), bytes.size(), image), S_OK);
    EXPECT_TRUE(image.isCubeMap);
    EXPECT_EQ(image.arraySize, 6u);
    ASSERT_EQ(image.subresources.size(), 12u);
    for (std::uint32_t face = 0; face < 6; ++face) {
      for (std::uint32_t level = 0; level < 2; ++level) {
        // Subresources run face by face: face f, level l is index f * 2 + l, so face 3 level 1 is
        // index 7 and must hold Pattern(3, 1, 1, 1).
        EXPECT_EQ(TexelAt(bytes, image.subresources[face * 2 + level], 1, 1), Pattern(face, level, 1, 1));
      }
    }
  }
}

TEST(DdsFileTest, LegacyMasksAndFourCCsPickTheirFormats) {
  // Default 4x4 images: the uncompressed formats take 16 texels of 4 bytes, BC1 one 8-byte block,
  // and BC2 and BC3 one 16-byte block.
  const std::pair<DXGI_FORMAT, std::uint32_t> cases[] = {
      {DXGI_FORMAT_R8G8B8A8_UNORM, 16 * 4}, {DXGI_FORMAT_B8G8R8A8_UNORM, 16 * 4}, {DXGI_FORMAT_B8G8R8X8_UNORM, 16 * 4},
      {DXGI_FORMAT_BC1_UNORM, 8},           {DXGI_FORMAT_BC2_UNORM, 16},          {DXGI_FORMAT_BC3_UNORM, 16},
  };
  for (const auto& [format, levelZeroBytes] : cases) {
    SCOPED_TRACE(static_cast<int>(format));
    DdsBuilder builder;
    builder.format = format;
    // dx10Header stays false, so each format must be recognised from the legacy pixel format
    // alone.
    const auto bytes = builder.Build();
    DdsImage image;
    ASSERT_EQ(DdsFile::Parse(bytes.data(), bytes.size(), image), S_OK);
    EXPECT_EQ(image.format, format);
    EXPECT_EQ(image.subresources[0].size, levelZeroBytes);
  }
}

TEST(DdsFileTest, BlockCompressedLevelsRoundUpToWholeBlocks) {
  DdsBuilder builder;
  builder.format = DXGI_FORMAT_BC1_UNORM;
  builder.dx10Header = true;
  builder.width = 10;
  builder.height = 6;
  builder.mipLevels = 4;
  builder.arraySize = 2;
  // Two array slices of four levels each give eight subresources.
  const auto bytes = builder.Build();
  DdsImage image;
  ASSERT_EQ(DdsFile::Parse(bytes.data(), bytes.size(), image), S_OK);
  ASSERT_EQ(image.subresources.size(), 8u);
  // 10x6 is 3x2 blocks, 5x3 is 2x1, 2x1 and 1x1 are one block each.
  const std::size_t sizes[] = {48, 16, 8, 8};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(image.subresources[i].size, sizes[i % 4]) << i;
  // One row of BC1 blocks is 3 blocks of 8 bytes, and it covers 4 rows of texels at once.
  EXPECT_EQ(image.subresources[0].rowPitch, 24u);
}

// One header corruption: the header kind to build, the edit to make on the built bytes, and the
// HRESULT that Parse must return.
struct Damage {
  const char* name;
  bool dx10;
  std::function<void(std::vector<std::uint8_t>&)> apply;
  HRESULT expected;
  // What a valid file of a kind the reader does not take is, for the program
  // to pass on; a broken file leaves that to its HRESULT.
  std::string why = "";
};

TEST(DdsFileTest, CorruptedHeadersAreRefused) {
  // Each case edits one field of a default 4x4, one-level file; the raw offsets 4, 76 and 88 are
  // the header size, the pixel format size and the pixel format's bit count. Three levels (4, 2,
  // 1) fit a 4x4 image, so a mip count of 4 is invalid, while 3 is valid but its data is missing.
  // The cube map case with every face flag set still holds only one face's data, so it runs off
  // the end of the file.
  const Damage cases[] = {
      {"magic", false, [](auto& b) { b[0] = 'X'; }, kInvalidData},
      {"header size", false, [](auto& b) { PutU32(b, 4, 100); }, kInvalidData},
      {"pixel format size", false, [](auto& b) { PutU32(b, 76, 0); }, kInvalidData},
      {"zero width", false, [](auto& b) { PutU32(b, DdsBuilder::kWidthOffset, 0); }, kInvalidData},
      {"zero height", false, [](auto& b) { PutU32(b, DdsBuilder::kHeightOffset, 0); }, kInvalidData},
      {"width past the limit", false, [](auto& b) { PutU32(b, DdsBuilder::kWidthOffset, 16385); }, kNotSupported,
       "16385 x 4 texels, larger than 16384 a side"},
      {"sizes past the file", false,
       [](auto& b) {
         // 16384 a side is within the limit, so this failure comes from the missing texels and not
         // from the size check.
         PutU32(b, DdsBuilder::kWidthOffset, 16384);
         PutU32(b, DdsBuilder::kHeightOffset, 16384);
       },
       kEndOfFile},
      {"more mips than the size allows", false, [](auto& b) { PutU32(b, DdsBuilder::kMipCountOffset, 4); },
       kInvalidData},
      {"mips past the file", false, [](auto& b) { PutU32(b, DdsBuilder::kMipCountOffset, 3); }, kEndOfFile},
      {"unknown FourCC", false,
       [](auto& b) {
         // Sets the FourCC flag so the reader looks at the FourCC field.
         PutU32(b, DdsBuilder::kPixelFormatFlagsOffset, 0x4);
         PutU32(b, DdsBuilder::kFourCCOffset, 0x41414141u);
       },
       kNotSupported, "its pixel format is not one the loader reads"},
      {"24-bit texels", false, [](auto& b) { PutU32(b, 88, 24); }, kNotSupported,
       "its pixel format is not one the loader reads"},
      {"volume texture", false, [](auto& b) { PutU32(b, DdsBuilder::kCaps2Offset, 0x200000); }, kNotSupported,
       "a volume texture, which the loader does not read"},
      {"cube map without all faces", false, [](auto& b) { PutU32(b, DdsBuilder::kCaps2Offset, 0x200 | 0x400); },
       kNotSupported, "a cube map without all six faces"},
      {"cube map whose faces are past the file", false,
       [](auto& b) { PutU32(b, DdsBuilder::kCaps2Offset, 0x200 | 0xFC00); }, kEndOfFile},
      {"DX10 unknown format", true, [](auto& b) { PutU32(b, DdsBuilder::kDx10FormatOffset, 0); }, kInvalidData},
      {"DX10 float format", true,
       [](auto& b) { PutU32(b, DdsBuilder::kDx10FormatOffset, DXGI_FORMAT_R32G32B32A32_FLOAT); }, kNotSupported,
       "DXGI format 2 is not one the loader reads"},
      {"DX10 format 9999", true, [](auto& b) { PutU32(b, DdsBuilder::kDx10FormatOffset, 9999); }, kNotSupported,
       "DXGI format 9999 is not one the loader reads"},
      {"DX10 format number out of range", true, [](auto& b) { PutU32(b, DdsBuilder::kDx10FormatOffset, 0xFFFFFFFFu); },
       kNotSupported, "DXGI format 4294967295 is not one the loader reads"},
      {"DX10 1D", true, [](auto& b) { PutU32(b, DdsBuilder::kDx10DimensionOffset, 2); }, kNotSupported,
       "a 1D texture, which the loader does not read"},
      {"DX10 volume", true, [](auto& b) { PutU32(b, DdsBuilder::kDx10DimensionOffset, 4); }, kNotSupported,
       "a volume texture, which the loader does not read"},
      {"DX10 unknown dimension", true, [](auto& b) { PutU32(b, DdsBuilder::kDx10DimensionOffset, 9); }, kInvalidData},
      {"DX10 zero array size", true, [](auto& b) { PutU32(b, DdsBuilder::kDx10ArraySizeOffset, 0); }, kInvalidData},
      {"DX10 array past the limit", true, [](auto& b) { PutU32(b, DdsBuilder::kDx10ArraySizeOffset, 0xFFFFFFFFu); },
       kNotSupported, "an array of 4294967295 textures, more than 2048"},
      {"DX10 array past the file", true, [](auto& b) { PutU32(b, DdsBuilder::kDx10ArraySizeOffset, 2048); },
       kEndOfFile},
      {"DX10 non-square cube", true,
       [](auto& b) {
         // The misc flags field, 8 bytes past the DX10 format, marks a cube. Width 2 against
         // height 4 makes the faces non-square, and this is reported as invalid data even though
         // the file also lacks five faces.
         PutU32(b, DdsBuilder::kDx10FormatOffset + 8, 0x4);
         PutU32(b, DdsBuilder::kWidthOffset, 2);
       },
       kInvalidData},
  };
  // Each case starts from a new build, so one edit never carries into the next.
  for (const Damage& damage : cases) {
    SCOPED_TRACE(damage.name);
    DdsBuilder builder;
    builder.dx10Header = damage.dx10;
    auto bytes = builder.Build();
    damage.apply(bytes);
    DdsImage image;
    std::string why;
    // The reason string is asked for; it must stay empty for broken files and match exactly for
    // unsupported ones.
    EXPECT_EQ(DdsFile::Parse(bytes.data(), bytes.size(), image, &why), damage.expected);
    // A failed parse must leave no subresources behind.
    EXPECT_TRUE(image.subresources.empty());
    EXPECT_EQ(why, damage.why);
  }
}

TEST(DdsFileTest, EveryTruncationIsRefused) {
  for (const bool dx10 : {false, true}) {
    DdsBuilder builder;
    builder.dx10Header = dx10;
    // Three levels put level data after the header, so the cut points fall in the header, in the
    // DX10 header and in each level.
    builder.mipLevels = 3;
    const auto bytes = builder.Build();
    // Every prefix shorter than the full file, down to zero bytes, must fail.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      DdsImage image;
      const HRESULT result = DdsFile::Parse(bytes.data(), length, image);
      EXPECT_TRUE(FAILED(result)) << "length " << length;
    }
  }
}

// Whatever the damage, a parse either fails or describes data inside the file.
TEST(DdsFileTest, RandomBytesAndRandomDamageNeverReachOutsideTheFile) {
  // A fixed seed lets any failing round be run again.
  std::mt19937 random(77);
  DdsBuilder builder;
  builder.cubeMap = true;
  builder.mipLevels = 3;
  // A cube map with three levels and a legacy header gives many size fields to damage.
  const auto good = builder.Build();
  for (int round = 0; round < 5000; ++round) {
    std::vector<std::uint8_t> bytes;
    // One round in four parses pure noise of up to 511 bytes; the other rounds damage one to three
    // bytes of the valid file.
    if (round % 4 == 0) {
      bytes.resize(random() % 512);
      for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    } else {
      bytes = good;
      for (int i = 1 + random() % 3; i > 0; --i) {
        // Bias the damage towards the header, where the sizes live.
        const std::size_t at = (random() % 2 == 0) ? random() % 148 : random() % bytes.size();
        bytes[at] = static_cast<std::uint8_t>(random());
      }
      // A third of the damaged rounds are also cut short, possibly to nothing.
      if (random() % 3 == 0) bytes.resize(random() % bytes.size());
    }
    DdsImage image;
    if (SUCCEEDED(DdsFile::Parse(bytes.data(), bytes.size(), image))) {
      // On success the subresource count must match the header's counts, and each range must lie
      // within the bytes given.
      ASSERT_EQ(image.subresources.size(), std::size_t{image.arraySize} * image.mipLevels);
      for (const DdsSubresource& sub : image.subresources) ASSERT_LE(sub.offset + sub.size, bytes.size());
    } else {
      ASSERT_TRUE(image.subresources.empty());
    }
  }
}

}  // namespace

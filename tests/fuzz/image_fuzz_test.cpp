// The texture and font readers over mutated copies of the game's own files: every
// input is either read whole, with every range it hands out inside the bytes,
// or refused with one of the reader's documented errors.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/dxtk/dds_file.h"
#include "platform/dxtk/image_decoder.h"
#include "platform/dxtk/sprite_font_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Scaled like the device tests, so a scale of 0.5 gives 5000 DDS inputs.
const int kDdsInputs = fuzz::Scaled(10000);
const int kPngInputs = fuzz::Scaled(4000);
const int kFontInputs = fuzz::Scaled(4000);

// The Win32 code the DDS reader answers with for data the file does not hold.
constexpr DWORD kErrorHandleEof = 38;

// HresultName maps each accepted refusal code to its tally outcome name. Any other code gives an
// empty string, which the tests treat as a failure.
std::string HresultName(HRESULT hr) {
  if (hr == HRESULT_FROM_WIN32(ERROR_INVALID_DATA)) return "refused: invalid data";
  if (hr == HRESULT_FROM_WIN32(kErrorHandleEof)) return "refused: data past the end";
  if (hr == HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED)) return "refused: not supported";
  if (hr == WINCODEC_ERR_COMPONENTNOTFOUND) return "refused: no decoder";
  return "";
}

TEST(DdsFuzz, EveryMutatedSkyIsReadWithinItsBytesOrRefused) {
  const Bytes seed = fuzz::ReadBytes(std::filesystem::path(OSTREL_CONTENT_DIR) / "data/textures/sky_cube.dds");
  ASSERT_GT(seed.size(), 128u);
  {
    DdsImage image;
    // The unmutated seed must parse, so every refusal below comes from the mutation.
    ASSERT_EQ(DdsFile::Parse(seed.data(), seed.size(), image), S_OK) << "the seed itself must be readable";
  }
  Mutator mutator(fuzz::kSeed);
  fuzz::Tally tally("DDS (DdsFile::Parse)");
  for (int i = 0; i < kDdsInputs; ++i) {
    const Bytes input = mutator.Mutate(seed);
    DdsImage image;
    const HRESULT hr = DdsFile::Parse(input.data(), input.size(), image);
    if (hr == S_OK) {
      ASSERT_GT(image.width, 0u) << "input " << i;
      ASSERT_LE(image.width, DdsFile::kMaxDimension) << "input " << i;
      ASSERT_LE(image.height, DdsFile::kMaxDimension) << "input " << i;
      // There must be one subresource per mip level per array slice, so arraySize 6 with mipLevels
      // 10 needs 60.
      ASSERT_EQ(image.subresources.size(), std::size_t{image.mipLevels} * image.arraySize) << "input " << i;
      for (const DdsSubresource& sub : image.subresources) {
        // The offset is checked first, so input.size() - sub.offset cannot wrap. Comparing against
        // offset + size could overflow instead.
        ASSERT_LE(sub.offset, input.size()) << "input " << i;
        ASSERT_LE(sub.size, input.size() - sub.offset) << "input " << i;
      }
      tally.Count("loaded");
    } else {
      const std::string name = HresultName(hr);
      ASSERT_FALSE(name.empty()) << "input " << i << " gave the undocumented result 0x" << std::hex << hr;
      tally.Count(name);
    }
  }
  tally.Print();
  EXPECT_EQ(tally.Tried(), kDdsInputs);
  EXPECT_GT(tally.Of("loaded"), 0);
  // Fewer loads than inputs shows that the mutations make some files fail.
  EXPECT_LT(tally.Of("loaded"), kDdsInputs);
}

TEST(PngFuzz, EveryMutatedTextureDecodesToItsSizeOrIsRefused) {
  const auto files = fuzz::FilesIn(std::filesystem::path(OSTREL_CONTENT_DIR) / "data/textures", ".png");
  ASSERT_FALSE(files.empty());
  std::vector<Bytes> seeds;
  for (const auto& file : files) seeds.push_back(fuzz::ReadBytes(file));
  Mutator mutator(fuzz::kSeed);
  fuzz::Tally tally("PNG (ImageDecoder::Decode), " + std::to_string(seeds.size()) + " seed files");
  for (int i = 0; i < kPngInputs; ++i) {
    const Bytes input = mutator.Mutate(seeds[static_cast<std::size_t>(i) % seeds.size()]);
    DecodedImage image;
    const HRESULT hr = ImageDecoder::Decode(input.data(), input.size(), image);
    if (hr == S_OK) {
      ASSERT_GT(image.width, 0u) << "input " << i;
      ASSERT_LE(image.width, ImageDecoder::kMaxDimension) << "input " << i;
      ASSERT_LE(image.height, ImageDecoder::kMaxDimension) << "input " << i;
      // The decoded buffer holds four bytes per pixel, so a 64 × 32 image needs 8192 bytes.
      ASSERT_EQ(image.rgba.size(), std::size_t{image.width} * image.height * 4) << "input " << i;
      tally.Count("loaded");
    } else {
      const std::string name = HresultName(hr);
      ASSERT_FALSE(name.empty()) << "input " << i << " gave the undocumented result 0x" << std::hex << hr;
      tally.Count(name);
    }
  }
  tally.Print();
  EXPECT_EQ(tally.Tried(), kPngInputs);
  EXPECT_GT(tally.Of("loaded"), 0);
  EXPECT_LT(tally.Of("loaded"), kPngInputs);
}

TEST(SpriteFontFuzz, EveryMutatedFontFollowsTheFormatOrIsRefusedWithItsRule) {
  // Seeds come from both extensions: the .sprite files first, then the .spritefont files, each
  // group in name order.
  const auto files = fuzz::FilesIn(OSTREL_FONT_DIR, ".sprite");
  const auto more = fuzz::FilesIn(OSTREL_FONT_DIR, ".spritefont");
  std::vector<Bytes> seeds;
  for (const auto& file : files) seeds.push_back(fuzz::ReadBytes(file));
  for (const auto& file : more) seeds.push_back(fuzz::ReadBytes(file));
  ASSERT_FALSE(seeds.empty());
  Mutator mutator(fuzz::kSeed);
  fuzz::Tally tally("sprite font (SpriteFontFile::Parse), " + std::to_string(seeds.size()) + " seed files");
  for (int i = 0; i < kFontInputs; ++i) {
    const Bytes input = mutator.Mutate(seeds[static_cast<std::size_t>(i) % seeds.size()]);
    try {
      const SpriteFontData font = SpriteFontFile::Parse(input.data(), input.size());
      // Validate returns null or an empty string for a font that keeps every rule, and otherwise
      // the text of the rule it breaks.
      const char* broken = SpriteFontFile::Validate(font);
      ASSERT_TRUE(broken == nullptr || *broken == '\0') << "input " << i << " was read but breaks: " << broken;
      // Coverage holds one entry per texel of the font texture.
      ASSERT_EQ(font.coverage.size(), std::size_t{font.textureWidth} * font.textureHeight) << "input " << i;
      tally.Count("loaded");
    } catch (const std::runtime_error& error) {
      // A refusal must name the broken rule, so an empty message fails.
      ASSERT_GT(std::string(error.what()).size(), 0u) << "input " << i << " was refused without a reason";
      tally.Count("refused with the broken rule");
    }
  }
  tally.Print();
  EXPECT_EQ(tally.Tried(), kFontInputs);
  EXPECT_GT(tally.Of("loaded"), 0);
  EXPECT_LT(tally.Of("loaded"), kFontInputs);
}

}  // namespace

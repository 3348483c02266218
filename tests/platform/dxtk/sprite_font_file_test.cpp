/*
 * Tests SpriteFontFile's binary font format. Serialize and Parse must give back a font unchanged,
 * and Parse must throw runtime_error for any truncation, an extra byte or each broken field. Under
 * random damage, any font Parse accepts must pass Validate. Serialize refuses a font that breaks
 * the rules with invalid_argument, and Load refuses missing and non-font files. The fonts built
 * for the game must hold every printable ASCII character with sound metrics.
 */
#include "platform/dxtk/sprite_font_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>

namespace {

// A two-glyph font on a 4x2 texture: 'A' covers the left half, 'B' the right.
SpriteFontData SmallFont() {
  SpriteFontData font;
  // The 4x2 texture holds 8 coverage bytes; 'A' sits at x 0 and 'B' at x 2, each 2x2, and 'B' is
  // the default character.
  font.glyphs.push_back({'A', 0, 0, 2, 2, 0.5f, 1.0f, 3.0f});
  font.glyphs.push_back({'B', 2, 0, 2, 2, 0.0f, 1.5f, 2.5f});
  font.lineSpacing = 4.0f;
  font.defaultCharacter = 'B';
  font.textureWidth = 4;
  font.textureHeight = 2;
  font.coverage = {10, 20, 30, 40, 50, 60, 70, 80};
  return font;
}

// Compares every field, so a field that is dropped or moved in serialization shows up.
void ExpectSameFont(const SpriteFontData& a, const SpriteFontData& b) {
  ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
  for (std::size_t i = 0; i < a.glyphs.size(); ++i) {
    EXPECT_EQ(a.glyphs[i].character, b.glyphs[i].character);
    EXPECT_EQ(a.glyphs[i].x, b.glyphs[i].x);
    EXPECT_EQ(a.glyphs[i].y, b.glyphs[i].y);
    EXPECT_EQ(a.glyphs[i].width, b.glyphs[i].width);
    EXPECT_EQ(a.glyphs[i].height, b.glyphs[i].height);
    EXPECT_EQ(a.glyphs[i].offsetX, b.glyphs[i].offsetX);
    EXPECT_EQ(a.glyphs[i].offsetY, b.glyphs[i].offsetY);
    EXPECT_EQ(a.glyphs[i].advance, b.glyphs[i].advance);
  }
  EXPECT_EQ(a.lineSpacing, b.lineSpacing);
  EXPECT_EQ(a.defaultCharacter, b.defaultCharacter);
  EXPECT_EQ(a.textureWidth, b.textureWidth);
  EXPECT_EQ(a.textureHeight, b.textureHeight);
  EXPECT_EQ(a.coverage, b.coverage);
}

TEST(SpriteFontFileTest, SerializedFontParsesBackUnchanged) {
  const SpriteFontData font = SmallFont();
  const std::vector<std::uint8_t> bytes = SpriteFontFile::Serialize(font);
  // 16 bytes for magic, version and glyph count, then 24 per glyph, 16 for line spacing, default
  // character and texture size, then one byte per texel: 16 + 48 + 16 + 8 = 88.
  EXPECT_EQ(bytes.size(), 16u + 2 * 24 + 16 + 8);
  EXPECT_EQ(std::memcmp(bytes.data(), "OSPRFONT", 8), 0);
  ExpectSameFont(SpriteFontFile::Parse(bytes.data(), bytes.size()), font);
}

TEST(SpriteFontFileTest, EveryTruncationIsRefused) {
  const std::vector<std::uint8_t> bytes = SpriteFontFile::Serialize(SmallFont());
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    // Every prefix, the empty one included, must throw.
    EXPECT_THROW(SpriteFontFile::Parse(bytes.data(), length), std::runtime_error) << "length " << length;
  }
  std::vector<std::uint8_t> longer = bytes;
  longer.push_back(0);
  // One byte too many also throws, so the length must match exactly.
  EXPECT_THROW(SpriteFontFile::Parse(longer.data(), longer.size()), std::runtime_error);
}

// Each case breaks one rule of the format in an otherwise valid file.
TEST(SpriteFontFileTest, BrokenFieldsAreRefused) {
  const std::size_t tail = 16 + 2 * 24;  // line spacing, default, width, height
  // Writes v low byte first.
  auto put32 = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  auto putF = [&](std::vector<std::uint8_t>& b, std::size_t at, float f) {
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    put32(b, at, v);
  };
  // Each edit breaks one field of the two-glyph file. Glyph count 3 claims a glyph the bytes lack.
  // 'C' first, or 'A' twice, breaks the strictly ascending order. Byte 3 at glyph offset 4 or 10
  // pushes a rectangle past the 4x2 texture. Texture height 3 needs 12 coverage bytes where 8 are
  // given. A width and height of 0xFFFFFFFF each would overflow their product.
  const std::pair<const char*, std::function<void(std::vector<std::uint8_t>&)>> cases[] = {
      {"magic", [](auto& b) { b[0] = 'X'; }},
      {"version", [&](auto& b) { put32(b, 8, 2); }},
      {"zero glyphs", [&](auto& b) { put32(b, 12, 0); }},
      {"glyph count past the file", [&](auto& b) { put32(b, 12, 3); }},
      {"huge glyph count", [&](auto& b) { put32(b, 12, 0xFFFFFFFFu); }},
      {"unsorted glyphs", [&](auto& b) { put32(b, 16, 'C'); }},
      {"duplicate glyphs", [&](auto& b) { put32(b, 16 + 24, 'A'); }},
      {"rectangle past the right edge", [](auto& b) { b[16 + 24 + 4] = 3; }},
      {"rectangle past the bottom", [](auto& b) { b[16 + 10] = 3; }},
      {"NaN offset", [&](auto& b) { putF(b, 16 + 12, std::numeric_limits<float>::quiet_NaN()); }},
      {"infinite advance", [&](auto& b) { putF(b, 16 + 20, std::numeric_limits<float>::infinity()); }},
      {"zero line spacing", [&](auto& b) { putF(b, tail, 0.0f); }},
      {"default character without glyph", [&](auto& b) { put32(b, tail + 4, 'Z'); }},
      {"zero texture width", [&](auto& b) { put32(b, tail + 8, 0); }},
      {"texture larger than the data", [&](auto& b) { put32(b, tail + 12, 3); }},
      {"texture width past the limit", [&](auto& b) { put32(b, tail + 8, 1u << 20); }},
      {"texture size that overflows",
       [&](auto& b) {
         put32(b, tail + 8, 0xFFFFFFFFu);
         put32(b, tail + 12, 0xFFFFFFFFu);
       }},
  };
  const std::vector<std::uint8_t> good = SpriteFontFile::Serialize(SmallFont());
  for (const auto& [name, damage] : cases) {
    std::vector<std::uint8_t> bytes = good;
    damage(bytes);
    // Each broken field must throw runtime_error, the type Parse uses for bad input.
    EXPECT_THROW(SpriteFontFile::Parse(bytes.data(), bytes.size()), std::runtime_error) << name;
  }
}

// Random damage never crashes the reader: it either refuses or reads a valid font.
TEST(SpriteFontFileTest, RandomDamageIsRefusedOrReadSafely) {
  const std::vector<std::uint8_t> good = SpriteFontFile::Serialize(SmallFont());
  std::mt19937 random(1234);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::uint8_t> bytes = good;
    // One to four bytes are replaced each round, from a fixed seed.
    const int flips = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
    try {
      const SpriteFontData font = SpriteFontFile::Parse(bytes.data(), bytes.size());
      // Validate returns nullptr when the font breaks no rule.
      EXPECT_EQ(SpriteFontFile::Validate(font), nullptr);
    } catch (const std::runtime_error&) {
    }
  }
  // 4096 random bytes must be refused as a whole file.
  std::vector<std::uint8_t> noise(4096);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());
  EXPECT_THROW(SpriteFontFile::Parse(noise.data(), noise.size()), std::runtime_error);
}

TEST(SpriteFontFileTest, SerializeRefusesAFontThatBreaksTheRules) {
  SpriteFontData font = SmallFont();
  // With coverage one byte short of width * height, Serialize throws invalid_argument, not the
  // runtime_error that Parse uses.
  font.coverage.pop_back();
  EXPECT_THROW(SpriteFontFile::Serialize(font), std::invalid_argument);
}

TEST(SpriteFontFileTest, LoadThrowsForAMissingFileAndForAFileThatIsNoFont) {
  const auto folder = std::filesystem::temp_directory_path();
  EXPECT_THROW(SpriteFontFile::Load(folder / "ostrel-no-such-font.sprite"), std::runtime_error);
  const auto notFont = folder / ("ostrel-not-a-font-" + std::to_string(::getpid()) + ".sprite");
  // Text that is not the format must be refused just as a missing file is.
  std::ofstream(notFont) << "<xml>not a font</xml>";
  EXPECT_THROW(SpriteFontFile::Load(notFont), std::runtime_error);
  std::filesystem::remove(notFont);
}

// The two fonts the build makes for the game.
TEST(SpriteFontFileTest, GeneratedGameFontsHaveTheirGlyphs) {
  for (const char* name : {"comic_sans_ms_16.sprite", "mefont.spritefont"}) {
    SCOPED_TRACE(name);
    const SpriteFontData font = SpriteFontFile::Load(std::filesystem::path(OSTREL_FONT_DIR) / name);
    // Both fonts use '?' as the default and must hold every printable ASCII character, 0x20 to
    // 0x7E.
    EXPECT_EQ(font.defaultCharacter, static_cast<std::uint32_t>('?'));
    auto find = [&](std::uint32_t c) {
      return std::find_if(font.glyphs.begin(), font.glyphs.end(), [c](const auto& g) { return g.character == c; });
    };
    for (std::uint32_t c = 0x20; c <= 0x7E; ++c) ASSERT_NE(find(c), font.glyphs.end()) << c;
    const auto space = find(' ');
    // The space has no rectangle but still moves the pen.
    EXPECT_EQ(space->width, 0);
    EXPECT_GT(space->advance, 0.0f);
    // The 'A' glyph has ink in its rectangle, and its top sits below the line's top.
    const auto a = find('A');
    ASSERT_GT(a->width, 0);
    ASSERT_GT(a->height, 0);
    int covered = 0;
    for (int y = 0; y < a->height; ++y) {
      // Coverage rows are textureWidth bytes long, so texel (a->x + x, a->y + y) is at row * width
      // + column; a byte over 128 counts as ink.
      for (int x = 0; x < a->width; ++x) covered += font.coverage[(a->y + y) * font.textureWidth + a->x + x] > 128;
    }
    // More than a fifth of the rectangle must be inked.
    EXPECT_GT(covered, a->width * a->height / 5);
    EXPECT_GE(a->offsetY, 0.0f);
    // The glyph must fit between the top of its line and the next line.
    EXPECT_LT(a->offsetY + a->height, font.lineSpacing);
  }
}

}  // namespace

// Makes a sprite-font file from a TrueType font:
//
//   make_sprite_font FONT.ttf PIXEL_HEIGHT OUT_FILE
//
// The glyphs are printable ASCII and, where the font has them, Latin-1 (U+00A0 to
// U+00FF), rendered by stb_truetype at PIXEL_HEIGHT (ascent to descent) and packed
// into rows of one coverage texture. '?' stands in for characters the font lacks.
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dxtk/sprite_font_file.h"

namespace {

// Every shelf is this wide. Only the texture's height grows, to the next power of two that holds
// all the shelves.
constexpr std::uint32_t kTextureWidth = 512;
constexpr int kPadding = 1;  // empty texels around each glyph keep linear filtering from bleeding

// A glyph's metrics and its own coverage bitmap of width × height bytes, kept apart until packing
// has given the glyph a place in the texture.
struct RenderedGlyph {
  SpriteFontGlyph metrics;
  std::vector<std::uint8_t> bitmap;
};

// Printable ASCII 0x20–0x7E (95 characters), then 0xA0–0xFF (96). This is also the packing order
// and the order in which glyphs are saved.
std::vector<std::uint32_t> WantedCharacters() {
  std::vector<std::uint32_t> characters;
  for (std::uint32_t c = 0x20; c <= 0x7E; ++c) characters.push_back(c);
  for (std::uint32_t c = 0xA0; c <= 0xFF; ++c) characters.push_back(c);
  return characters;
}

SpriteFontData MakeFont(const std::vector<unsigned char>& ttf, float pixelHeight) {
  stbtt_fontinfo info;
  // Only the first font in the file is read. An empty file, including one that could not be
  // opened, gets the same error as a non-font.
  if (ttf.empty() || stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)) == 0) {
    throw std::runtime_error("not a TrueType font");
  }
  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  // The baseline is the rounded ascent in pixels, measured from the top of the line, so glyph
  // offsets below are relative to the line's top.
  const float baseline = std::round(ascent * scale);

  std::vector<RenderedGlyph> rendered;
  for (std::uint32_t character : WantedCharacters()) {
    const int codepoint = static_cast<int>(character);
    // Space and no-break space are kept even without a glyph, because they need only an advance.
    // Other missing characters are left out and fall back to the default '?'.
    if (character != 0x20 && character != 0xA0 && stbtt_FindGlyphIndex(&info, codepoint) == 0) continue;
    int advance = 0, leftBearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointHMetrics(&info, codepoint, &advance, &leftBearing);
    stbtt_GetCodepointBitmapBox(&info, codepoint, scale, scale, &x0, &y0, &x1, &y1);
    RenderedGlyph glyph;
    glyph.metrics.character = character;
    // Box corners are relative to the baseline with y growing downward, so y0 is negative above
    // it. The clamp gives empty glyphs a zero size.
    glyph.metrics.width = static_cast<std::uint16_t>(std::max(0, x1 - x0));
    glyph.metrics.height = static_cast<std::uint16_t>(std::max(0, y1 - y0));
    glyph.metrics.offsetX = static_cast<float>(x0);
    // Example: with baseline 12 and y0 of -9, the glyph's top sits 3 pixels below the line's top.
    glyph.metrics.offsetY = baseline + static_cast<float>(y0);
    glyph.metrics.advance = std::round(advance * scale);
    glyph.bitmap.resize(std::size_t{glyph.metrics.width} * glyph.metrics.height);
    if (!glyph.bitmap.empty()) {
      stbtt_MakeCodepointBitmap(&info, glyph.bitmap.data(), glyph.metrics.width, glyph.metrics.height,
                                glyph.metrics.width, scale, scale, codepoint);
    }
    rendered.push_back(std::move(glyph));
  }

  // Shelf packing in character order: plenty for a few hundred small glyphs.
  std::uint32_t penX = kPadding, penY = kPadding, shelfHeight = 0;
  for (RenderedGlyph& glyph : rendered) {
    // Padding goes before the first glyph and after every glyph. Example: at penX 500, a 12-wide
    // glyph needs 500+12+1=513 > 512, so it starts a new shelf one padding below the tallest glyph
    // of the last shelf.
    if (penX + glyph.metrics.width + kPadding > kTextureWidth) {
      penX = kPadding;
      penY += shelfHeight + kPadding;
      shelfHeight = 0;
    }
    glyph.metrics.x = static_cast<std::uint16_t>(penX);
    glyph.metrics.y = static_cast<std::uint16_t>(penY);
    penX += glyph.metrics.width + kPadding;
    shelfHeight = std::max<std::uint32_t>(shelfHeight, glyph.metrics.height);
  }
  std::uint32_t textureHeight = 1;
  while (textureHeight < penY + shelfHeight + kPadding) textureHeight *= 2;

  SpriteFontData font;
  // Line spacing is the ascent-to-descent height plus the font's line gap, in rounded pixels.
  font.lineSpacing = std::round((ascent - descent + lineGap) * scale);
  font.defaultCharacter = '?';
  font.textureWidth = kTextureWidth;
  font.textureHeight = textureHeight;
  // Coverage starts at zero, so padding and unused texels stay empty; each glyph row is then
  // copied to its packed place.
  font.coverage.assign(std::size_t{kTextureWidth} * textureHeight, 0);
  for (const RenderedGlyph& glyph : rendered) {
    for (std::uint32_t row = 0; row < glyph.metrics.height; ++row) {
      std::copy_n(glyph.bitmap.begin() + std::ptrdiff_t(row * glyph.metrics.width), glyph.metrics.width,
                  font.coverage.begin() + std::ptrdiff_t((glyph.metrics.y + row) * kTextureWidth + glyph.metrics.x));
    }
    font.glyphs.push_back(glyph.metrics);
  }
  return font;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FONT.ttf PIXEL_HEIGHT OUT_FILE\n", argv[0]);
    return 2;
  }
  // strtof gives 0 for text that is not a number, and the range check refuses that as it refuses
  // NaN, because every comparison with NaN is false.
  const float pixelHeight = std::strtof(argv[2], nullptr);
  if (!(pixelHeight >= 4.0f && pixelHeight <= 256.0f)) {
    std::fprintf(stderr, "%s: pixel height must be between 4 and 256\n", argv[0]);
    return 2;
  }
  // A file that cannot be opened reads as no bytes, which MakeFont reports as not a TrueType font.
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<unsigned char> ttf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    SpriteFontFile::Save(MakeFont(ttf, pixelHeight), argv[3]);
  } catch (const std::exception& error) {
    // Exit codes: 2 for bad arguments, 1 for a font or save failure, 0 on success.
    std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], error.what());
    return 1;
  }
  return 0;
}

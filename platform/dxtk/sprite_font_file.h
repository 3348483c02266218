#pragma once
// Our sprite-font file: the glyphs of one typeface at one size, packed into one
// coverage texture. All numbers are little-endian; floats are IEEE-754 binary32.
//
//   offset  size      field
//   0       8         magic, the ASCII bytes "OSPRFONT"
//   8       4         u32 version, 1
//   12      4         u32 glyph count G, 1 to 65536
//   16      24 * G    glyph records, ordered by strictly ascending character:
//                       u32 character   Unicode code point
//                       u16 x, y        top-left texel of the glyph's rectangle in the texture
//                       u16 w, h        its size in texels (0 for an empty glyph such as a space)
//                       f32 offsetX     from the pen to the rectangle's left edge
//                       f32 offsetY     from the top of the line to the rectangle's top edge
//                       f32 advance     how far the pen moves after the glyph
//   ...     4         f32 line spacing, greater than 0: distance from one line's top to the next
//   ...     4         u32 default character, drawn for characters the font lacks; 0 for none,
//                     otherwise one of the glyphs' characters
//   ...     4         u32 texture width W, 1 to 16384
//   ...     4         u32 texture height H, 1 to 16384
//   ...     W * H     u8 coverage, rows top first: 0 transparent, 255 fully covered
//
// The file ends right after the coverage. Every rectangle lies inside the texture and
// every float is finite; a file that breaks any rule is not a sprite font.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

struct SpriteFontGlyph {
  std::uint32_t character = 0;
  std::uint16_t x = 0, y = 0, width = 0, height = 0;
  float offsetX = 0.0f, offsetY = 0.0f, advance = 0.0f;
};

struct SpriteFontData {
  std::vector<SpriteFontGlyph> glyphs;  // ascending by character
  float lineSpacing = 0.0f;
  std::uint32_t defaultCharacter = 0;
  std::uint32_t textureWidth = 0, textureHeight = 0;
  std::vector<std::uint8_t> coverage;  // textureWidth * textureHeight
};

class SpriteFontFile {
 public:
  static constexpr std::uint32_t kVersion = 1;
  static constexpr std::uint32_t kMaxGlyphs = 65536;
  static constexpr std::uint32_t kMaxTextureSize = 16384;

  // Throws std::runtime_error naming the broken rule when the bytes are not a sprite font.
  static SpriteFontData Parse(const std::uint8_t* bytes, std::size_t size);
  // Throws std::runtime_error when the file cannot be read or is not a sprite font.
  static SpriteFontData Load(const std::filesystem::path& path);
  // Throws std::invalid_argument when `font` breaks a rule of the format.
  static std::vector<std::uint8_t> Serialize(const SpriteFontData& font);
  static void Save(const SpriteFontData& font, const std::filesystem::path& path);

  // Empty when `font` follows every rule; otherwise what is wrong.
  static const char* Validate(const SpriteFontData& font);
};

/*
 * Reads, checks, builds and writes the sprite-font byte format. Parse reads the fields in file
 * order, checking sizes before reading, and then runs Validate on the result. Serialize runs the
 * same Validate first and writes the same fields in the same order, so anything it writes parses
 * back. Load and Save wrap these two with file input and output and put the path into error
 * messages.
 */
#include "platform/dxtk/sprite_font_file.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/dxtk/byte_reader.h"
#include "platform/dxtk/file_bytes.h"

namespace {

constexpr char kMagic[8] = {'O', 'S', 'P', 'R', 'F', 'O', 'N', 'T'};
constexpr std::size_t kGlyphRecordSize = 24;

// Every parse error passes through here, so each one is a std::runtime_error, and that is the one
// type Load catches and rewraps.
[[noreturn]] void Refuse(const std::string& why) { throw std::runtime_error("Not a sprite font: " + why); }

// Little-endian: the low byte goes out first, to match the format's byte order.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}
void PutF32(std::vector<std::uint8_t>& out, float value) {
  std::uint32_t bits = 0;
  // Copying the bits through memcpy writes the float's IEEE-754 pattern without breaking
  // type-aliasing rules.
  std::memcpy(&bits, &value, sizeof bits);
  PutU32(out, bits);
}

}  // namespace

const char* SpriteFontFile::Validate(const SpriteFontData& font) {
  if (font.glyphs.empty() || font.glyphs.size() > kMaxGlyphs) return "glyph count out of range";
  if (font.textureWidth == 0 || font.textureHeight == 0 || font.textureWidth > kMaxTextureSize ||
      font.textureHeight > kMaxTextureSize) {
    return "texture size out of range";
  }
  if (font.coverage.size() != static_cast<std::size_t>(font.textureWidth) * font.textureHeight) {
    return "coverage size does not match the texture size";
  }
  if (!std::isfinite(font.lineSpacing) || font.lineSpacing <= 0.0f) return "line spacing is not a positive number";
  // With no default character there is nothing to find, so this check starts out passed.
  bool defaultFound = font.defaultCharacter == 0;
  for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
    const SpriteFontGlyph& glyph = font.glyphs[i];
    // Strictly ascending order also rules out duplicate characters, which FindGlyph's binary
    // search depends on.
    if (i > 0 && glyph.character <= font.glyphs[i - 1].character) return "glyphs are not in ascending order";
    // The sum is taken in 32 bits, so x 65535 plus width 1 is 65536 and is checked against the
    // texture size as it is, not wrapped.
    if (std::uint32_t{glyph.x} + glyph.width > font.textureWidth ||
        std::uint32_t{glyph.y} + glyph.height > font.textureHeight) {
      return "glyph rectangle lies outside the texture";
    }
    if (!std::isfinite(glyph.offsetX) || !std::isfinite(glyph.offsetY) || !std::isfinite(glyph.advance)) {
      return "glyph metric is not a finite number";
    }
    if (glyph.character == font.defaultCharacter) defaultFound = true;
  }
  if (!defaultFound) return "default character has no glyph";
  // A null result means the font passed every check.
  return nullptr;
}

SpriteFontData SpriteFontFile::Parse(const std::uint8_t* bytes, std::size_t size) {
  ByteReader reader(bytes, size);
  char magic[sizeof kMagic];
  if (!reader.ReadBytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
    Refuse("missing the sprite-font signature");
  }
  std::uint32_t version = 0, glyphCount = 0;
  if (!reader.ReadU32(version) || version != kVersion) Refuse("unknown version");
  if (!reader.ReadU32(glyphCount) || glyphCount == 0 || glyphCount > kMaxGlyphs) Refuse("glyph count out of range");
  // Dividing the remaining bytes, instead of multiplying the count by 24, means the check cannot
  // overflow. Once it passes, all the record reads below succeed, so their results are not
  // checked.
  if (reader.Remaining() / kGlyphRecordSize < glyphCount) Refuse("truncated glyph table");

  SpriteFontData font;
  font.glyphs.resize(glyphCount);
  for (SpriteFontGlyph& glyph : font.glyphs) {
    reader.ReadU32(glyph.character);
    reader.ReadU16(glyph.x);
    reader.ReadU16(glyph.y);
    reader.ReadU16(glyph.width);
    reader.ReadU16(glyph.height);
    reader.ReadF32(glyph.offsetX);
    reader.ReadF32(glyph.offsetY);
    reader.ReadF32(glyph.advance);
  }
  if (!reader.ReadF32(font.lineSpacing) || !reader.ReadU32(font.defaultCharacter) ||
      !reader.ReadU32(font.textureWidth) || !reader.ReadU32(font.textureHeight)) {
    Refuse("truncated header");
  }
  // The sizes are checked before they are multiplied, so texels is at most 16384 × 16384 =
  // 268,435,456.
  if (font.textureWidth == 0 || font.textureHeight == 0 || font.textureWidth > kMaxTextureSize ||
      font.textureHeight > kMaxTextureSize) {
    Refuse("texture size out of range");
  }
  const std::size_t texels = static_cast<std::size_t>(font.textureWidth) * font.textureHeight;
  // The texture must end the file exactly: fewer bytes is a truncated texture and more is trailing
  // data.
  if (reader.Remaining() != texels) Refuse(reader.Remaining() < texels ? "truncated texture" : "trailing bytes");
  font.coverage.assign(reader.Current(), reader.Current() + texels);

  // Validate covers the rules not checked while reading: glyph order, rectangle bounds, finite
  // metrics, a positive line spacing and that the default character has a glyph.
  if (const char* problem = Validate(font)) Refuse(problem);
  return font;
}

SpriteFontData SpriteFontFile::Load(const std::filesystem::path& path) {
  // Through FileBytes, so that a folder or a device in the font's place is
  // refused by name instead of being "read".
  std::vector<std::uint8_t> bytes;
  const HRESULT read = FileBytes::Read(path.wstring().c_str(), bytes);
  // A not-found result is split by asking the filesystem whether something exists at the path. The
  // error_code overload of exists does not throw, so an unreadable path still gives a message.
  if (read == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) {
    std::error_code error;
    const char* what = std::filesystem::exists(path, error) ? "not a regular file" : "no such file";
    throw std::runtime_error("SpriteFont: " + std::string(what) + " \"" + path.string() + "\"");
  }
  if (FAILED(read)) throw std::runtime_error("SpriteFont: cannot read the file \"" + path.string() + "\"");
  // Parse errors are rethrown with the path in front, so the message names the file.
  try {
    return Parse(bytes.data(), bytes.size());
  } catch (const std::runtime_error& error) {
    throw std::runtime_error("SpriteFont: \"" + path.string() + "\": " + error.what());
  }
}

std::vector<std::uint8_t> SpriteFontFile::Serialize(const SpriteFontData& font) {
  // Checking first means that a font which Parse would refuse is never written.
  if (const char* problem = Validate(font)) throw std::invalid_argument(std::string("Sprite font: ") + problem);
  std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
  // The 16 covers the magic, version and glyph count, and the second 16 covers the four trailer
  // fields. Two glyphs and a 4×2 texture come to 16 + 48 + 16 + 8 = 88 bytes.
  out.reserve(16 + font.glyphs.size() * kGlyphRecordSize + 16 + font.coverage.size());
  PutU32(out, kVersion);
  PutU32(out, static_cast<std::uint32_t>(font.glyphs.size()));
  for (const SpriteFontGlyph& glyph : font.glyphs) {
    PutU32(out, glyph.character);
    PutU16(out, glyph.x);
    PutU16(out, glyph.y);
    PutU16(out, glyph.width);
    PutU16(out, glyph.height);
    PutF32(out, glyph.offsetX);
    PutF32(out, glyph.offsetY);
    PutF32(out, glyph.advance);
  }
  PutF32(out, font.lineSpacing);
  PutU32(out, font.defaultCharacter);
  PutU32(out, font.textureWidth);
  PutU32(out, font.textureHeight);
  out.insert(out.end(), font.coverage.begin(), font.coverage.end());
  return out;
}

void SpriteFontFile::Save(const SpriteFontData& font, const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = Serialize(font);
  // trunc replaces any existing file. A failure to open or to write leaves the stream failed, and
  // the single check below catches both.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("Sprite font: cannot write \"" + path.string() + "\"");
}

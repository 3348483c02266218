/*
 * Turns a loaded sprite font into a GPU texture plus a sorted glyph table, then measures and draws
 * wide strings glyph by glyph. The constructor turns each coverage byte into an RGBA texel.
 * FindGlyph binary-searches the table and GlyphFor falls back to the default character.
 * MeasureString and DrawString walk the text with the same pen rules, so a measured width matches
 * what is drawn. Drawing only queues sprites into the caller's batch, which must already be begun.
 */
#include "platform/dxtk/sprite_font.h"

#include <algorithm>
#include <stdexcept>

#include "platform/win32/utf8.h"

namespace DirectX {

using Microsoft::WRL::ComPtr;

SpriteFont::SpriteFont(ID3D11Device* device, const wchar_t* fileName, bool forceSRGB) {
  if (device == nullptr || fileName == nullptr) throw std::invalid_argument("SpriteFont: no device or file name");
  // Load throws std::runtime_error naming the path when the file is missing or breaks a format
  // rule, so no texture is made for a bad file.
  SpriteFontData font = SpriteFontFile::Load(WideToUtf8(fileName));

  // Coverage becomes premultiplied white, so the batch's colour tints the glyphs.
  std::vector<std::uint8_t> texels(font.coverage.size() * 4);
  // All four channels get the same byte, so coverage 128 becomes (128, 128, 128, 128):
  // premultiplied white at half alpha.
  for (std::size_t i = 0; i < font.coverage.size(); ++i) std::fill_n(&texels[i * 4], 4, font.coverage[i]);
  D3D11_TEXTURE2D_DESC desc{};
  desc.Width = font.textureWidth;
  desc.Height = font.textureHeight;
  desc.MipLevels = 1;
  desc.ArraySize = 1;
  desc.Format = forceSRGB ? DXGI_FORMAT_R8G8B8A8_UNORM_SRGB : DXGI_FORMAT_R8G8B8A8_UNORM;
  desc.SampleDesc = {1, 0};
  desc.Usage = D3D11_USAGE_IMMUTABLE;
  desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
  // The row pitch is four bytes per texel, since each coverage byte became one RGBA texel.
  const D3D11_SUBRESOURCE_DATA data{texels.data(), font.textureWidth * 4, 0};
  ComPtr<ID3D11Texture2D> texture;
  if (FAILED(device->CreateTexture2D(&desc, &data, texture.GetAddressOf())) ||
      FAILED(device->CreateShaderResourceView(texture.Get(), nullptr, m_texture.GetAddressOf()))) {
    throw std::runtime_error("SpriteFont: cannot create the font texture for \"" + WideToUtf8(fileName) + "\"");
  }
  // The glyphs arrive in strictly ascending order, because Parse refuses anything else, and
  // FindGlyph's binary search relies on that.
  m_glyphs = std::move(font.glyphs);
  m_lineSpacing = font.lineSpacing;
  m_defaultCharacter = font.defaultCharacter;
}

SpriteFont::~SpriteFont() = default;

const SpriteFontGlyph* SpriteFont::FindGlyph(std::uint32_t character) const {
  const auto found =
      std::lower_bound(m_glyphs.begin(), m_glyphs.end(), character,
                       [](const SpriteFontGlyph& glyph, std::uint32_t c) { return glyph.character < c; });
  // lower_bound gives the first glyph not below `character`; it is a hit only if its character is
  // equal.
  return (found != m_glyphs.end() && found->character == character) ? &*found : nullptr;
}

const SpriteFontGlyph& SpriteFont::GlyphFor(wchar_t character) const {
  // Each wchar_t is looked up on its own, so a character made of two code units is looked up as
  // two separate units.
  if (const SpriteFontGlyph* glyph = FindGlyph(static_cast<std::uint32_t>(character))) return *glyph;
  // A default of 0 means none, so a missing character then throws instead of drawing a substitute.
  if (m_defaultCharacter != 0) {
    if (const SpriteFontGlyph* glyph = FindGlyph(m_defaultCharacter)) return *glyph;
  }
  throw std::runtime_error("SpriteFont: character not in the font and no default character");
}

bool SpriteFont::ContainsCharacter(wchar_t character) const {
  return FindGlyph(static_cast<std::uint32_t>(character)) != nullptr;
}

void SpriteFont::SetDefaultCharacter(wchar_t character) {
  // 0 is accepted without a lookup because it clears the default.
  if (character != 0 && !ContainsCharacter(character)) {
    throw std::invalid_argument("SpriteFont: the default character has no glyph");
  }
  m_defaultCharacter = static_cast<std::uint32_t>(character);
}

XMVECTOR SpriteFont::MeasureString(const wchar_t* text) const {
  float widest = 0.0f, x = 0.0f;
  int lines = 0;
  // Null or empty text measures (0, 0). Any other text counts at least one line, and a trailing
  // '\n' adds one more: "Hi\n" with advances 10 and 4 and spacing 20 gives (14, 40).
  if (text != nullptr && *text != L'\0') {
    lines = 1;
    for (const wchar_t* c = text; *c != L'\0'; ++c) {
      if (*c == L'\r') continue;
      if (*c == L'\n') {
        ++lines;
        x = 0.0f;
        continue;
      }
      x += GlyphFor(*c).advance;
      // The width is taken after each glyph, so the widest line wins even when a later line is
      // shorter.
      widest = std::max(widest, x);
    }
  }
  return XMVectorSet(widest, static_cast<float>(lines) * m_lineSpacing, 0.0f, 0.0f);
}

void SpriteFont::DrawString(SpriteBatch* spriteBatch, const wchar_t* text, const XMFLOAT2& position, FXMVECTOR color,
                            float rotation, const XMFLOAT2& origin, float scale, SpriteEffects effects,
                            float layerDepth) const {
  DrawString(spriteBatch, text, position, color, rotation, origin, XMFLOAT2(scale, scale), effects, layerDepth);
}

void SpriteFont::DrawString(SpriteBatch* spriteBatch, const wchar_t* text, const XMFLOAT2& position, FXMVECTOR color,
                            float rotation, const XMFLOAT2& origin, const XMFLOAT2& scale, SpriteEffects effects,
                            float layerDepth) const {
  // A null batch or null text draws nothing and does not throw.
  if (spriteBatch == nullptr || text == nullptr) return;
  float x = 0.0f, y = 0.0f;
  for (const wchar_t* c = text; *c != L'\0'; ++c) {
    if (*c == L'\r') continue;
    if (*c == L'\n') {
      x = 0.0f;
      y += m_lineSpacing;
      continue;
    }
    // This can throw partway through a string, and glyphs queued before that stay in the batch.
    const SpriteFontGlyph& glyph = GlyphFor(*c);
    // Empty glyphs such as a space queue no sprite but still advance the pen below.
    if (glyph.width > 0 && glyph.height > 0) {
      const RECT source{glyph.x, glyph.y, glyph.x + glyph.width, glyph.y + glyph.height};
      // The glyph's own origin is the text origin seen from the glyph's corner.
      const XMFLOAT2 glyphOrigin(origin.x - (x + glyph.offsetX), origin.y - (y + glyph.offsetY));
      // Every glyph is given the same `position`, and only its origin differs, so the batch turns
      // and scales all glyphs around the one text origin. With origin (0, 0), pen x 30, offsetX 2
      // and offsetY 5, glyphOrigin is (-32, -5). At scale 2, the glyph's corner lands 64 pixels
      // right and 10 pixels down from `position`.
      spriteBatch->Draw(m_texture.Get(), position, &source, color, rotation, glyphOrigin, scale, effects, layerDepth);
    }
    x += glyph.advance;
  }
}

}  // namespace DirectX

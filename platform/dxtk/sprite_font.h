#pragma once
// Text drawn from a sprite-font file (the format is described in
// sprite_font_file.h): measures strings and queues one sprite per glyph into a
// SpriteBatch. '\n' starts a new line one line spacing lower; '\r' is ignored.
#include <memory>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"
#include "platform/dxtk/sprite_batch.h"
#include "platform/dxtk/sprite_font_file.h"
#include "platform/math/directx_math.h"

namespace DirectX {

class SpriteFont {
 public:
  // Throws std::runtime_error when the file is missing, is not a sprite font, or
  // its texture cannot be made on `device`.
  SpriteFont(ID3D11Device* device, const wchar_t* fileName, bool forceSRGB = false);
  ~SpriteFont();
  SpriteFont(const SpriteFont&) = delete;
  SpriteFont& operator=(const SpriteFont&) = delete;

  // x: the widest line's advance, y: the number of lines times the line spacing.
  XMVECTOR MeasureString(const wchar_t* text) const;

  // Places the top-left of the text's first line at `position`; `origin` (in
  // unscaled text space) lands there instead, and rotation and scale turn around it.
  void DrawString(SpriteBatch* spriteBatch, const wchar_t* text, const XMFLOAT2& position,
                  FXMVECTOR color = XMVectorSet(1, 1, 1, 1), float rotation = 0.0f,
                  const XMFLOAT2& origin = XMFLOAT2(0, 0), float scale = 1.0f,
                  SpriteEffects effects = SpriteEffects_None, float layerDepth = 0.0f) const;
  void DrawString(SpriteBatch* spriteBatch, const wchar_t* text, const XMFLOAT2& position, FXMVECTOR color,
                  float rotation, const XMFLOAT2& origin, const XMFLOAT2& scale,
                  SpriteEffects effects = SpriteEffects_None, float layerDepth = 0.0f) const;

  float GetLineSpacing() const { return m_lineSpacing; }
  void SetLineSpacing(float spacing) { m_lineSpacing = spacing; }
  wchar_t GetDefaultCharacter() const { return static_cast<wchar_t>(m_defaultCharacter); }
  // Throws std::invalid_argument for a character the font has no glyph for (0 clears it).
  void SetDefaultCharacter(wchar_t character);
  bool ContainsCharacter(wchar_t character) const;

  // The font's texture; sprites sample premultiplied white with the glyph's coverage.
  ID3D11ShaderResourceView* GetTexture() const { return m_texture.Get(); }

 private:
  // The glyph drawn for `character`; throws std::runtime_error when there is none
  // and no default character.
  const SpriteFontGlyph& GlyphFor(wchar_t character) const;
  const SpriteFontGlyph* FindGlyph(std::uint32_t character) const;

  std::vector<SpriteFontGlyph> m_glyphs;
  float m_lineSpacing = 0.0f;
  std::uint32_t m_defaultCharacter = 0;
  Microsoft::WRL::ComPtr<ID3D11ShaderResourceView> m_texture;
};

}  // namespace DirectX

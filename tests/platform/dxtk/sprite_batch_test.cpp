// Sprites and text drawn into a target and read back.
#include "platform/dxtk/sprite_batch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/dxtk/sprite_font.h"
#include "tests/platform/d3d11/d3d11_test_support.h"

namespace {

using DirectX::SpriteBatch;
using DirectX::SpriteFont;
using DirectX::XMFLOAT2;
using DirectX::XMVectorSet;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

class SpriteBatchTest : public D3D11Test {
 protected:
  // The base SetUp runs first because it provides device and context; every test then starts with
  // a 64x32 target cleared to black and bound, and a new batch on that context.
  void SetUp() override {
    D3D11Test::SetUp();
    target = MakeTarget(64, 32);
    Clear(target, kBlack);
    BindTarget(target);
    batch = std::make_unique<SpriteBatch>(context);
  }

  // A texture of `width` x `height` texels, given row by row.
  ComPtr<ID3D11ShaderResourceView> Texture(UINT width, UINT height, const std::vector<Rgba>& texels) {
    // One mip level, one array slice and no multisampling; an immutable texture must get its
    // texels at creation.
    D3D11_TEXTURE2D_DESC desc{
        width, height, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_IMMUTABLE, D3D11_BIND_SHADER_RESOURCE,
        0,     0};
    // Row pitch is width * 4 because the texels are tightly packed RGBA8.
    const D3D11_SUBRESOURCE_DATA data{texels.data(), width * 4, 0};
    ComPtr<ID3D11Texture2D> texture;
    EXPECT_EQ(device->CreateTexture2D(&desc, &data, &texture), S_OK);
    ComPtr<ID3D11ShaderResourceView> view;
    EXPECT_EQ(device->CreateShaderResourceView(texture.Get(), nullptr, &view), S_OK);
    return view;
  }

  // The pixels of the target equal to `colour`, as a bounding box (x0, y0, x1, y1), exclusive end.
  std::array<int, 4> BoxOf(const std::vector<Rgba>& pixels, Rgba colour) {
    // The box starts inverted, so a colour that never appears gives {1000, 1000, -1, -1}.
    std::array<int, 4> box{1000, 1000, -1, -1};
    for (UINT y = 0; y < target.height; ++y) {
      for (UINT x = 0; x < target.width; ++x) {
        if (At(pixels, target, x, y) != colour) continue;
        // Each match widens the box; the end is x + 1, so a single pixel at (3, 5) gives {3, 5, 4,
        // 6}.
        box = {std::min(box[0], int(x)), std::min(box[1], int(y)), std::max(box[2], int(x) + 1),
               std::max(box[3], int(y) + 1)};
      }
    }
    return box;
  }

  // Nearest texel, so scaled sprites keep hard edges.
  ComPtr<ID3D11SamplerState> PointSampler() {
    D3D11_SAMPLER_DESC desc{};
    desc.Filter = D3D11_FILTER_MIN_MAG_MIP_POINT;
    // Clamping keeps edge texels from sampling the opposite side.
    desc.AddressU = desc.AddressV = desc.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
    desc.ComparisonFunc = D3D11_COMPARISON_NEVER;
    desc.MaxLOD = D3D11_FLOAT32_MAX;
    ComPtr<ID3D11SamplerState> sampler;
    EXPECT_EQ(device->CreateSamplerState(&desc, &sampler), S_OK);
    return sampler;
  }

  ColorTarget target;
  std::unique_ptr<SpriteBatch> batch;
};

TEST_F(SpriteBatchTest, ScaledSpriteCoversItsScreenRectangle) {
  const auto white = Texture(2, 2, {kWhite, kWhite, kWhite, kWhite});
  batch->Begin();
  // A 2x2 texture at scale 4 covers 8x8 pixels from (10, 6), so the box ends at (18, 14).
  batch->Draw(white.Get(), XMFLOAT2(10, 6), nullptr, XMVectorSet(1, 1, 1, 1), 0.0f, XMFLOAT2(0, 0), 4.0f);
  batch->End();
  EXPECT_EQ(BoxOf(ReadPixels(target), kWhite), (std::array<int, 4>{10, 6, 18, 14}));
}

TEST_F(SpriteBatchTest, ColourTintsAndOriginRotationTurnTheSprite) {
  const auto white = Texture(1, 1, {kWhite});
  batch->Begin();
  // 8x2 texels, turned a quarter clockwise about its top-left corner placed at (30, 4).
  batch->Draw(white.Get(), XMFLOAT2(30, 4), nullptr, XMVectorSet(0, 1, 0, 1), DirectX::XM_PIDIV2, XMFLOAT2(0, 0),
              XMFLOAT2(8, 2));
  batch->End();
  // A quarter turn clockwise about (30, 4) sends the 8-long side down to y 12 and the 2-wide side
  // left to x 28; the white texel times the (0, 1, 0, 1) tint is green.
  EXPECT_EQ(BoxOf(ReadPixels(target), kGreen), (std::array<int, 4>{28, 4, 30, 12}));
}

TEST_F(SpriteBatchTest, SourceRectangleAndFlipPickTexels) {
  const auto pair = Texture(2, 1, {kRed, kBlue});
  // The source rectangle holds only the right texel, which is blue.
  const RECT right{1, 0, 2, 1};
  const auto point = PointSampler();
  // Point sampling keeps the red and blue halves from blending where they meet.
  batch->Begin(DirectX::SpriteSortMode_Deferred, nullptr, point.Get());
  // The right texel alone, scaled to 4x4 at the origin.
  batch->Draw(pair.Get(), XMFLOAT2(0, 0), &right, XMVectorSet(1, 1, 1, 1), 0, XMFLOAT2(0, 0), 4.0f);
  // The whole 2x1 texture flipped and scaled to 8x4 from x 20: blue on 20 to 23 and red on 24 to
  // 27, with black in the gap at x 10.
  batch->Draw(pair.Get(), XMFLOAT2(20, 0), nullptr, XMVectorSet(1, 1, 1, 1), 0, XMFLOAT2(0, 0), 4.0f,
              DirectX::SpriteEffects_FlipHorizontally);
  batch->End();
  const auto pixels = ReadPixels(target);
  EXPECT_EQ(At(pixels, target, 1, 1), kBlue);
  EXPECT_EQ(At(pixels, target, 21, 1), kBlue);  // flipped: blue on the left
  EXPECT_EQ(At(pixels, target, 26, 1), kRed);
  EXPECT_EQ(At(pixels, target, 10, 1), kBlack);
}

TEST_F(SpriteBatchTest, SpritesOfAlternatingTexturesAreAllDrawnInOrder) {
  const auto red = Texture(1, 1, {kRed});
  const auto blue = Texture(1, 1, {kBlue});
  batch->Begin();
  for (int i = 0; i < 8; ++i) {
    const RECT box{i * 8, 0, i * 8 + 8, 8};
    // Eight 8x8 squares across the 64-pixel width, with the texture changing on every draw.
    batch->Draw(i % 2 == 0 ? red.Get() : blue.Get(), box);
  }
  // Drawn last, so on top of the first red square.
  batch->Draw(blue.Get(), RECT{2, 2, 4, 4});
  batch->End();
  const auto pixels = ReadPixels(target);
  // The point (i * 8 + 6, 6) lies inside square i and clear of the small square at 2 to 4.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(At(pixels, target, i * 8 + 6, 6), i % 2 == 0 ? kRed : kBlue) << i;
  EXPECT_EQ(At(pixels, target, 3, 3), kBlue);
}

TEST_F(SpriteBatchTest, MisusedBeginAndEndThrow) {
  // End before Begin, Draw before Begin and a second Begin each throw logic_error.
  EXPECT_THROW(batch->End(), std::logic_error);
  const auto white = Texture(1, 1, {kWhite});
  EXPECT_THROW(batch->Draw(white.Get(), XMFLOAT2(0, 0)), std::logic_error);
  batch->Begin();
  EXPECT_THROW(batch->Begin(), std::logic_error);
  // Closes the batch that Begin opened.
  batch->End();
}

// --- fonts ------------------------------------------------------------------

class SpriteFontTest : public SpriteBatchTest {
 protected:
  // 'A' is a 3x4 block of full coverage, 'B' a 2x2 block; '?' is the default.
  std::filesystem::path WriteFont() {
    SpriteFontData font;
    // As the drawing test checks: 'A' is 3x4 at texel (0, 0), drawn at offset (1, 2) with advance
    // 5; 'B' is 2x2 at texel (4, 0) with advance 3; '?' is 1x1 with advance 2.
    font.glyphs = {{'?', 0, 0, 1, 1, 0, 0, 2}, {'A', 0, 0, 3, 4, 1, 2, 5}, {'B', 4, 0, 2, 2, 0, 0, 3}};
    font.lineSpacing = 8;
    font.defaultCharacter = '?';
    font.textureWidth = 8;
    font.textureHeight = 4;
    // Coverage is an 8x4 grid of one byte per texel, with row y starting at y * 8.
    font.coverage.assign(32, 0);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 3; ++x) font.coverage[y * 8 + x] = 255;
    }
    for (int y = 0; y < 2; ++y) {
      for (int x = 4; x < 6; ++x) font.coverage[y * 8 + x] = 255;
    }
    const auto path =
        std::filesystem::temp_directory_path() / ("ostrel-test-font-" + std::to_string(::getpid()) + ".spritefont");
    SpriteFontFile::Save(font, path);
    return path;
  }
};

TEST_F(SpriteFontTest, FileRoundTripMeasuresAndDrawsAString) {
  const auto path = WriteFont();
  // The font is read at construction, so the file can be deleted at once.
  SpriteFont font(device, path.wstring().c_str());
  std::filesystem::remove(path);

  EXPECT_EQ(font.GetLineSpacing(), 8.0f);
  EXPECT_TRUE(font.ContainsCharacter(L'A'));
  EXPECT_FALSE(font.ContainsCharacter(L'Z'));
  // The width is the widest line, 'A' then 'B' advancing 5 + 3 = 8; the height is two lines of
  // spacing 8.
  const DirectX::XMVECTOR size = font.MeasureString(L"AB\nA");
  EXPECT_EQ(DirectX::XMVectorGetX(size), 8.0f);
  EXPECT_EQ(DirectX::XMVectorGetY(size), 16.0f);

  batch->Begin();
  font.DrawString(batch.get(), L"AB\nA", XMFLOAT2(10, 4), XMVectorSet(1, 1, 1, 1));
  batch->End();
  const auto pixels = ReadPixels(target);
  // First 'A' at pen (10, 4) + offset (1, 2): x 11..13, y 6..9.
  EXPECT_EQ(At(pixels, target, 11, 6), kWhite);
  EXPECT_EQ(At(pixels, target, 13, 9), kWhite);
  EXPECT_EQ(At(pixels, target, 10, 6), kBlack);
  EXPECT_EQ(At(pixels, target, 14, 6), kBlack);
  // 'B' after an advance of 5: x 15..16, y 4..5.
  EXPECT_EQ(At(pixels, target, 15, 4), kWhite);
  EXPECT_EQ(At(pixels, target, 16, 5), kWhite);
  EXPECT_EQ(At(pixels, target, 15, 6), kBlack);
  // Second line one line spacing lower: 'A' at x 11..13, y 14..17.
  EXPECT_EQ(At(pixels, target, 12, 14), kWhite);
  EXPECT_EQ(At(pixels, target, 12, 17), kWhite);
  EXPECT_EQ(At(pixels, target, 12, 18), kBlack);
}

TEST_F(SpriteFontTest, ScaleAndColourApplyToTheWholeString) {
  const auto path = WriteFont();
  SpriteFont font(device, path.wstring().c_str());
  std::filesystem::remove(path);
  const auto point = PointSampler();
  batch->Begin(DirectX::SpriteSortMode_Deferred, nullptr, point.Get());
  // At scale 2 the offset (1, 2) becomes (2, 4) and the 3x4 glyph becomes 6x8, so the red box is
  // {2, 4, 8, 12}.
  font.DrawString(batch.get(), L"A", XMFLOAT2(0, 0), XMVectorSet(1, 0, 0, 1), 0, XMFLOAT2(0, 0), 2.0f);
  batch->End();
  EXPECT_EQ(BoxOf(ReadPixels(target), kRed), (std::array<int, 4>{2, 4, 8, 12}));
}

TEST_F(SpriteFontTest, UnknownCharactersUseTheDefaultGlyph) {
  const auto path = WriteFont();
  SpriteFont font(device, path.wstring().c_str());
  std::filesystem::remove(path);
  // 'Z' has no glyph, so it is measured as '?' with advance 2.
  EXPECT_EQ(DirectX::XMVectorGetX(font.MeasureString(L"Z")), 2.0f);
  // With the default cleared, an unknown character throws; a default that has no glyph of its own
  // is refused.
  font.SetDefaultCharacter(0);
  EXPECT_THROW(font.MeasureString(L"Z"), std::runtime_error);
  EXPECT_THROW(font.SetDefaultCharacter(L'Z'), std::invalid_argument);
}

TEST_F(SpriteFontTest, MissingFileAndNonFontFileThrow) {
  // A missing file and a file of plain text both fail at construction.
  EXPECT_THROW(SpriteFont(device, L"data/fonts/no-such-font.sprite"), std::runtime_error);
  const auto path = std::filesystem::temp_directory_path() / ("ostrel-not-a-font-" + std::to_string(::getpid()) + ".sprite");
  std::ofstream(path) << "EngineOptions";
  EXPECT_THROW(SpriteFont(device, path.wstring().c_str()), std::runtime_error);
  std::filesystem::remove(path);
}

// The HUD's font, as the build makes it: text lands inside its measured box.
TEST_F(SpriteFontTest, GeneratedGameFontDrawsInsideItsMeasuredBox) {
  const std::wstring path = (std::filesystem::path(OSTREL_FONT_DIR) / "mefont.spritefont").wstring();
  SpriteFont font(device, path.c_str());
  const wchar_t* text = L"FPS: 60";
  const float scale = 0.3f;
  const DirectX::XMVECTOR size = font.MeasureString(text);
  batch->Begin();
  font.DrawString(batch.get(), text, XMFLOAT2(2, 1), XMVectorSet(1, 1, 1, 1), 0, XMFLOAT2(0, 0), scale);
  batch->End();
  const auto pixels = ReadPixels(target);
  int lit = 0, outside = 0;
  // The measured box, scaled and placed at the pen position (2, 1).
  const float right = 2 + DirectX::XMVectorGetX(size) * scale, bottom = 1 + DirectX::XMVectorGetY(size) * scale;
  for (UINT y = 0; y < target.height; ++y) {
    for (UINT x = 0; x < target.width; ++x) {
      // A pixel counts as lit once its red channel reaches 64, so faint edge pixels count too.
      if (At(pixels, target, x, y).r < 64) continue;
      ++lit;
      // One pixel of slack on the left, right and bottom; the top is not checked.
      if (x < 1 || x > right + 1 || y > bottom + 1) ++outside;
    }
  }
  // More than 20 lit pixels shows that the text was drawn at all.
  EXPECT_GT(lit, 20);
  EXPECT_EQ(outside, 0);
}

}  // namespace

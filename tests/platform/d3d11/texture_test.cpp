// Textures sampled in real frames: orientation, point sampling, generated mip
// levels, cube faces, views of some levels, and the staging path back to the CPU.
#include <gtest/gtest.h>

#include <array>

#include "tests/platform/d3d11/d3d11_test_support.h"

namespace {

// Sixteen bytes, one constant-buffer register, bound as pixel-shader constant buffer 0 by Sample.
// The tests fill it as (u, v, level, 0) for probe.cso and as an (x, y, z, 0) direction for
// cube_probe.cso.
struct Probe {
  float coordinates[4];
};

// Tests that build textures on the shared device, then check them in two ways: by drawing through
// Sample and reading back one pixel, or by reading subresources directly with ReadRgba. SetUp must
// run before Sample, because Sample binds m_point.
class TextureTest : public D3D11Test {
 protected:
  // Renders a full-screen quad whose pixel shader samples texture slot 0 at
  // `probe` (through the point sampler unless another is bound) and returns
  // the colour of the middle pixel.
  Rgba Sample(ID3D11ShaderResourceView* view, const std::string& pixelShader, Probe probe) {
    // A new 8x8 target on each call, so nothing from an earlier sample is left in it. Pixel (4, 4)
    // is the one read at the end.
    const ColorTarget target = MakeTarget(8, 8);
    BindTarget(target);
    UseColorPipeline();
    // Bound after UseColorPipeline, so the draw uses this shader whatever that call binds.
    ComPtr<ID3D11PixelShader> shader = PixelShader(pixelShader);
    context->PSSetShader(shader.Get(), nullptr, 0);
    ComPtr<ID3D11Buffer> constants = ConstantBuffer(probe);
    ID3D11Buffer* buffers[] = {constants.Get()};
    context->PSSetConstantBuffers(0, 1, buffers);
    ID3D11ShaderResourceView* views[] = {view};
    context->PSSetShaderResources(0, 1, views);
    // Slot 0 gets m_point on every call, so each sample in these tests is point filtered and
    // clamped.
    ID3D11SamplerState* samplers[] = {m_point.Get()};
    context->PSSetSamplers(0, 1, samplers);
    Clear(target, kClearColor);
    DrawVertices(FullScreen(0.5f, kBlue));
    return At(ReadPixels(target), target, 4, 4);
  }

  void SetUp() override {
    D3D11Test::SetUp();
    // Point filtering with clamp on all three axes, so a coordinate at an edge reads the edge
    // texel. MinLOD 0 and MaxLOD FLOAT32_MAX leave every mip level reachable. Point filtering
    // makes no use of the anisotropy and comparison fields.
    D3D11_SAMPLER_DESC desc{D3D11_FILTER_MIN_MAG_MIP_POINT,
                            D3D11_TEXTURE_ADDRESS_CLAMP,
                            D3D11_TEXTURE_ADDRESS_CLAMP,
                            D3D11_TEXTURE_ADDRESS_CLAMP,
                            0.0f,
                            1,
                            D3D11_COMPARISON_ALWAYS,
                            {0, 0, 0, 0},
                            0.0f,
                            D3D11_FLOAT32_MAX};
    ASSERT_EQ(device->CreateSamplerState(&desc, &m_point), S_OK);
  }

  // A mips of 0 asks for the full chain. Empty data creates the texture without initial contents.
  // EXPECT is used here rather than ASSERT because gtest's ASSERT needs a void function; on
  // failure the caller gets a null texture.
  ComPtr<ID3D11Texture2D> MakeTexture(UINT width, UINT height, UINT mips, UINT misc, UINT bind,
                                      const std::vector<D3D11_SUBRESOURCE_DATA>& data, UINT arraySize = 1) {
    D3D11_TEXTURE2D_DESC desc{width, height, mips, arraySize, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
                              bind,  0,      misc};
    ComPtr<ID3D11Texture2D> texture;
    EXPECT_EQ(device->CreateTexture2D(&desc, data.empty() ? nullptr : data.data(), &texture), S_OK);
    return texture;
  }

  ComPtr<ID3D11SamplerState> m_point;
};

TEST_F(TextureTest, PointSamplingFindsTexelsWhereDirect3DPutsThem) {
  // Rows top first: red green / blue white.
  const std::array<Rgba, 4> texels{kRed, kGreen, kBlue, Rgba{255, 255, 255, 255}};
  // Row pitch 8 is 2 texels of 4 bytes each, so texels[2] begins the second row.
  ComPtr<ID3D11Texture2D> texture = MakeTexture(2, 2, 1, 0, D3D11_BIND_SHADER_RESOURCE, {{texels.data(), 8, 0}});
  ComPtr<ID3D11ShaderResourceView> view;
  ASSERT_EQ(device->CreateShaderResourceView(texture.Get(), nullptr, &view), S_OK);
  struct Case {
    float u, v;
    Rgba expected;
  };
  // Each coordinate is a texel centre: 0.25 is the middle of column 0 of a 2-wide texture, and
  // 0.75 the middle of column 1. v = 0.25 is the top row, since v grows downward.
  for (const Case& c : {Case{0.25f, 0.25f, kRed}, Case{0.75f, 0.25f, kGreen}, Case{0.25f, 0.75f, kBlue},
                        Case{0.75f, 0.75f, Rgba{255, 255, 255, 255}}}) {
    EXPECT_EQ(Sample(view.Get(), "probe.cso", Probe{{c.u, c.v, 0, 0}}), c.expected) << c.u << ", " << c.v;
  }
}

// Level 1 should be the plain average of level 0: red (200+100+40+60)/4 = 100 and green
// (0+40+80+120)/4 = 60.
TEST_F(TextureTest, GeneratedMipLevelIsTheAverageOfLevelZero) {
  const std::array<Rgba, 4> level0{Rgba{200, 0, 255, 255}, Rgba{100, 40, 255, 255}, Rgba{40, 80, 255, 255},
                                   Rgba{60, 120, 255, 255}};
  const Rgba unset{0, 0, 0, 0};
  // Level 1 starts as zeros, so any nonzero value read later comes from GenerateMips. The
  // render-target bind is included along with the generate flag.
  ComPtr<ID3D11Texture2D> texture =
      MakeTexture(2, 2, 0, D3D11_RESOURCE_MISC_GENERATE_MIPS, D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET,
                  {{level0.data(), 8, 0}, {&unset, 4, 0}});
  D3D11_TEXTURE2D_DESC desc{};
  texture->GetDesc(&desc);
  // A 2x2 full chain has two levels, 2x2 and 1x1.
  ASSERT_EQ(desc.MipLevels, 2u);  // 0 asked for the full chain
  ComPtr<ID3D11ShaderResourceView> view;
  ASSERT_EQ(device->CreateShaderResourceView(texture.Get(), nullptr, &view), S_OK);
  context->GenerateMips(view.Get());

  const Rgba average{100, 60, 255, 255};
  const std::vector<Rgba> level1 = ReadRgba(texture.Get(), 1);
  ASSERT_EQ(level1.size(), 1u);
  // A tolerance of 1 allows for rounding in the averaging.
  EXPECT_NEAR(level1[0].r, average.r, 1);
  EXPECT_NEAR(level1[0].g, average.g, 1);
  EXPECT_EQ(level1[0].b, 255);
  // The probe's third value is 1, and the result must match the level-1 readback exactly.
  const Rgba sampled = Sample(view.Get(), "probe.cso", Probe{{0.5f, 0.5f, 1.0f, 0}});
  EXPECT_EQ(sampled, level1[0]);
  // Level 0 is left as it was.
  EXPECT_EQ(ReadRgba(texture.Get(), 0)[0], level0[0]);
}

// Each case checks one mip level, for every face when it is a cube, against an expected texel.
TEST_F(TextureTest, GeneratedChainsFollowFormatAndShape) {
  const Rgba black{0, 0, 0, 0};
  const Rgba white{255, 255, 255, 255};
  const struct {
    const char* what;
    DXGI_FORMAT format;
    UINT width, height;
    bool cube;
    std::vector<Rgba> level0;  // every face the same but for its green, which is 40 x face
    UINT checkedLevel;
    Rgba expected;  // green is 40 x face more
    int tolerance;
  } cases[] = {
      {"sRGB colour averaged as light", DXGI_FORMAT_R8G8B8A8_UNORM_SRGB, 2, 1, false, {black, white}, 1,
       Rgba{188, 188, 188, 128}, 1},
      {"linear colour averaged as numbers", DXGI_FORMAT_R8G8B8A8_UNORM, 2, 1, false, {black, white}, 1,
       Rgba{128, 128, 128, 128}, 1},
      {"three texels give the middle one", DXGI_FORMAT_R8G8B8A8_UNORM, 3, 1, false,
       {kRed, Rgba{10, 0, 90, 255}, kBlue}, 1, Rgba{10, 0, 90, 255}, 0},
      {"the chain continues from the level above", DXGI_FORMAT_R8G8B8A8_UNORM, 4, 1, false,
       {Rgba{0, 0, 0, 255}, Rgba{0, 0, 0, 255}, Rgba{200, 0, 0, 255}, Rgba{200, 0, 0, 255}}, 2,
       Rgba{100, 0, 0, 255}, 0},
      {"each face of a cube from itself", DXGI_FORMAT_R8G8B8A8_UNORM, 2, 2, true,
       {Rgba{0, 0, 0, 255}, Rgba{100, 0, 0, 255}, Rgba{100, 0, 0, 255}, Rgba{200, 0, 0, 255}}, 1,
       Rgba{100, 0, 0, 255}, 0},
  };
  for (const auto& c : cases) {
    // The greens stay within a byte: the cube case starts at 0 and reaches at most 40 × 5 = 200.
    const UINT faces = c.cube ? 6 : 1;
    std::vector<std::vector<Rgba>> images(faces, c.level0);
    for (UINT face = 1; face < faces; ++face) {
      for (Rgba& texel : images[face]) texel.g = std::uint8_t(texel.g + 40 * face);
    }
    D3D11_TEXTURE2D_DESC desc{c.width, c.height, 0, faces, c.format, {1, 0}, D3D11_USAGE_DEFAULT,
                              D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET, 0,
                              D3D11_RESOURCE_MISC_GENERATE_MIPS | (c.cube ? D3D11_RESOURCE_MISC_TEXTURECUBE : 0u)};
    UINT levels = 1;
    // Counts the full chain by halving the longer side down to 1: 4 gives 3 levels, 3 gives 2, and
    // 2 gives 2.
    for (UINT side = std::max(c.width, c.height); side > 1; side /= 2) ++levels;
    // Sized for level 0, so it covers every smaller level. Each level reuses level 0's row pitch,
    // which is never less than that level's row.
    std::vector<Rgba> zeros(std::size_t(c.width) * c.height);
    std::vector<D3D11_SUBRESOURCE_DATA> data;
    for (UINT face = 0; face < faces; ++face) {
      // Face-major order, level inside face, so subresource face * levels + level is the one read
      // back below.
      data.push_back({images[face].data(), c.width * 4, 0});
      for (UINT level = 1; level < levels; ++level) data.push_back({zeros.data(), c.width * 4, 0});
    }
    ComPtr<ID3D11Texture2D> texture;
    ASSERT_EQ(device->CreateTexture2D(&desc, data.data(), &texture), S_OK) << c.what;
    ComPtr<ID3D11ShaderResourceView> view;
    ASSERT_EQ(device->CreateShaderResourceView(texture.Get(), nullptr, &view), S_OK) << c.what;
    context->GenerateMips(view.Get());
    for (UINT face = 0; face < faces; ++face) {
      const std::vector<Rgba> level = ReadRgba(texture.Get(), face * levels + c.checkedLevel);
      ASSERT_FALSE(level.empty()) << c.what;
      const std::string where = std::string(c.what) + ", face " + std::to_string(face);
      EXPECT_NEAR(level[0].r, c.expected.r, c.tolerance) << where;
      // Each face's expected green is raised by the same 40 × face that was added to its texels.
      EXPECT_NEAR(level[0].g, c.expected.g + 40 * face, c.tolerance) << where;
      EXPECT_NEAR(level[0].b, c.expected.b, c.tolerance) << where;
      EXPECT_NEAR(level[0].a, c.expected.a, c.tolerance) << where;
      // Level 0 is left as it was.
      EXPECT_EQ(ReadRgba(texture.Get(), face * levels)[0], images[face][0]) << where;
    }
  }
}

// No generate flag and no render-target bind, so GenerateMips must leave the uploaded green level
// 1 as it is.
TEST_F(TextureTest, MipsAreNotGeneratedForATextureNotMadeForIt) {
  const std::array<Rgba, 4> level0{kRed, kRed, kRed, kRed};
  const Rgba level1 = kGreen;
  ComPtr<ID3D11Texture2D> texture =
      MakeTexture(2, 2, 2, 0, D3D11_BIND_SHADER_RESOURCE, {{level0.data(), 8, 0}, {&level1, 4, 0}});
  ComPtr<ID3D11ShaderResourceView> view;
  ASSERT_EQ(device->CreateShaderResourceView(texture.Get(), nullptr, &view), S_OK);
  context->GenerateMips(view.Get());
  EXPECT_EQ(ReadRgba(texture.Get(), 1)[0], kGreen);
}

TEST_F(TextureTest, ViewOfLowerLevelsSamplesFromItsFirstLevel) {
  const std::array<Rgba, 4> level0{kRed, kRed, kRed, kRed};
  const Rgba level1 = kGreen;
  ComPtr<ID3D11Texture2D> texture =
      MakeTexture(2, 2, 2, 0, D3D11_BIND_SHADER_RESOURCE, {{level0.data(), 8, 0}, {&level1, 4, 0}});
  D3D11_SHADER_RESOURCE_VIEW_DESC desc{};
  desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
  // MostDetailedMip 1 and MipLevels 1: the view sees only level 1. Level 0 through this view is
  // therefore the green texel.
  desc.Texture2D = {1, 1};
  ComPtr<ID3D11ShaderResourceView> view;
  ASSERT_EQ(device->CreateShaderResourceView(texture.Get(), &desc, &view), S_OK);
  EXPECT_EQ(Sample(view.Get(), "probe.cso", Probe{{0.5f, 0.5f, 0.0f, 0}}), kGreen);
}

// Six 1x1 faces, one subresource each, in array order. The cube flag makes the default view a cube
// view.
TEST_F(TextureTest, CubeMapReturnsTheFaceColourInEachAxisDirection) {
  // Faces in Direct3D's order: +X, -X, +Y, -Y, +Z, -Z.
  const std::array<Rgba, 6> faces{
      kRed, kGreen, kBlue, Rgba{255, 255, 0, 255}, Rgba{0, 255, 255, 255}, Rgba{255, 0, 255, 255}};
  std::vector<D3D11_SUBRESOURCE_DATA> data;
  for (const Rgba& face : faces) data.push_back({&face, 4, 0});
  ComPtr<ID3D11Texture2D> cube =
      MakeTexture(1, 1, 1, D3D11_RESOURCE_MISC_TEXTURECUBE, D3D11_BIND_SHADER_RESOURCE, data, 6);
  ComPtr<ID3D11ShaderResourceView> view;
  ASSERT_EQ(device->CreateShaderResourceView(cube.Get(), nullptr, &view), S_OK);
  D3D11_SHADER_RESOURCE_VIEW_DESC desc{};
  view->GetDesc(&desc);
  EXPECT_EQ(desc.ViewDimension, D3D11_SRV_DIMENSION_TEXTURECUBE);
  // Each axis direction points at the centre of the face with the same index.
  const float directions[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int face = 0; face < 6; ++face) {
    const Probe probe{{directions[face][0], directions[face][1], directions[face][2], 0}};
    EXPECT_EQ(Sample(view.Get(), "cube_probe.cso", probe), faces[face]) << "face " << face;
  }
}

TEST_F(TextureTest, StagingTextureCarriesPixelsBothWays) {
  std::array<Rgba, 12> pixels{};
  // Red runs 0..220 in steps of 20 and green is the index, so every texel is distinct and a
  // shifted row would show.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = Rgba{std::uint8_t(i * 20), std::uint8_t(i), 7, 255};
  D3D11_TEXTURE2D_DESC desc{4,
                            3,
                            1,
                            1,
                            DXGI_FORMAT_R8G8B8A8_UNORM,
                            {1, 0},
                            D3D11_USAGE_STAGING,
                            0,
                            D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE,
                            0};
  // Rows with padding on the way in.
  std::vector<std::uint8_t> padded(3 * 24, 0xEE);
  // Each 24-byte row holds 16 bytes of pixels followed by 8 bytes of 0xEE. The pitch of 24 tells
  // creation to skip the padding; any 0xEE read back means it was not skipped.
  for (int row = 0; row < 3; ++row) std::memcpy(padded.data() + row * 24, pixels.data() + row * 4, 16);
  const D3D11_SUBRESOURCE_DATA initial{padded.data(), 24, 0};
  ComPtr<ID3D11Texture2D> upload;
  ASSERT_EQ(device->CreateTexture2D(&desc, &initial, &upload), S_OK);
  // Made without contents; CopyResource then replaces every texel.
  ComPtr<ID3D11Texture2D> gpu = MakeTexture(4, 3, 1, 0, D3D11_BIND_SHADER_RESOURCE, {});
  context->CopyResource(gpu.Get(), upload.Get());
  const std::vector<Rgba> back = ReadRgba(gpu.Get(), 0);
  ASSERT_EQ(back.size(), pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(back[i], pixels[i]) << i;
}

TEST_F(TextureTest, MapFollowsUsageAndAccess) {
  D3D11_TEXTURE2D_DESC desc{
      2, 2, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_STAGING, 0, D3D11_CPU_ACCESS_WRITE, 0};
  ComPtr<ID3D11Texture2D> writeOnly;
  ASSERT_EQ(device->CreateTexture2D(&desc, nullptr, &writeOnly), S_OK);
  D3D11_MAPPED_SUBRESOURCE mapped{};
  // A staging texture with write-only CPU access refuses a read map and leaves pData null.
  EXPECT_EQ(context->Map(writeOnly.Get(), 0, D3D11_MAP_READ, 0, &mapped), E_INVALIDARG);
  EXPECT_EQ(mapped.pData, nullptr);
  EXPECT_EQ(context->Map(writeOnly.Get(), 1, D3D11_MAP_WRITE, 0, &mapped), E_INVALIDARG);  // one subresource only
  ASSERT_EQ(context->Map(writeOnly.Get(), 0, D3D11_MAP_WRITE, 0, &mapped), S_OK);
  // 2 texels × 4 bytes.
  EXPECT_EQ(mapped.RowPitch, 8u);
  EXPECT_EQ(context->Map(writeOnly.Get(), 0, D3D11_MAP_WRITE, 0, &mapped), E_INVALIDARG);  // already mapped
  context->Unmap(writeOnly.Get(), 0);
  ComPtr<ID3D11Texture2D> gpu = MakeTexture(2, 2, 1, 0, D3D11_BIND_SHADER_RESOURCE, {});
  // A default-usage texture has no CPU access, so a write-discard map is refused.
  EXPECT_EQ(context->Map(gpu.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), E_INVALIDARG);
}

TEST_F(TextureTest, DepthStencilValuesComeBackInDirect3DPacking) {
  const DepthTarget depth = MakeDepthTarget(4, 4);
  context->ClearDepthStencilView(depth.view.Get(), D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 0.25f, 7);
  const std::vector<std::uint32_t> values = ReadDepthStencil(depth.texture.Get());
  ASSERT_EQ(values.size(), 16u);
  // values[5] is texel (1, 1) of the row-major 4x4 readback.
  EXPECT_NEAR(DepthOf(values[5]), 0.25, 1e-6);
  EXPECT_EQ(StencilOf(values[5]), 7u);
  // Clearing depth alone keeps the stencil.
  context->ClearDepthStencilView(depth.view.Get(), D3D11_CLEAR_DEPTH, 1.0f, 0);
  const std::vector<std::uint32_t> after = ReadDepthStencil(depth.texture.Get());
  EXPECT_EQ(DepthOf(after[5]), 1.0);
  EXPECT_EQ(StencilOf(after[5]), 7u);
}

}  // namespace

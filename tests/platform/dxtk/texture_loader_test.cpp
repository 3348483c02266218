// Textures loaded from DDS and image files, read back from the GPU: texels,
// generated mip levels, cube-map faces sampled by direction, refused files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/d3d11/device.h"
#include "platform/dxtk/dds_texture_loader.h"
#include "platform/dxtk/texture_load_log.h"
#include "platform/dxtk/wic_texture_loader.h"
#include "tests/platform/d3d11/d3d11_test_support.h"
#include "tests/platform/dxtk/dds_builder.h"
#include "tests/platform/dxtk/image_files.h"

namespace {

using DirectX::CreateDDSTextureFromFileEx;
using DirectX::CreateWICTextureFromFileEx;
using DirectX::CreateWICTextureFromMemory;

// Mip generation needs the texture bound both as a shader resource and as a render target, so
// every loader call here asks for both.
constexpr UINT kShaderAndTarget = D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET;

// The device's hidden window starts SDL's video before any window of the window
// layer could say so: under a bare X server SDL would auto-launch a session bus
// (and leak its connection), with nothing on it for these tests.
const bool kNoSessionBus = setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0) == 0;

// Each test gets a fresh folder under the temp directory for the files it writes, and TearDown
// deletes the folder with everything in it.
class TextureLoaderTest : public D3D11Test {
 protected:
  void SetUp() override {
    D3D11Test::SetUp();
    // The process id in the name keeps test processes running at the same time from sharing one
    // folder.
    folder = std::filesystem::temp_directory_path() / ("ostrel-dxtk-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    D3D11Test::TearDown();
  }

  // The ofstream is a temporary, so it is closed and flushed at the end of this statement, before
  // the loader opens the path.
  std::wstring Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const auto path = folder / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path.wstring();
  }

  // The engine's own call: full mip chain from the immediate context.
  HRESULT LoadDds(const std::wstring& path, ComPtr<ID3D11Resource>& texture, ComPtr<ID3D11ShaderResourceView>& view) {
    // The 0 after the path is the size cap; the large.dds case below passes 16 and expects
    // ERROR_NOT_SUPPORTED for a 64-texel side. Passing the context lets the loader fill in mip
    // levels the file lacks.
    return CreateDDSTextureFromFileEx(device, context, path.c_str(), 0, D3D11_USAGE_DEFAULT, kShaderAndTarget, 0,
                                      D3D11_RESOURCE_MISC_GENERATE_MIPS, false, &texture, &view);
  }
  HRESULT LoadImage(const std::wstring& path, ComPtr<ID3D11Resource>& texture, ComPtr<ID3D11ShaderResourceView>& view) {
    // Mip generation is asked for here too, so a 3x2 PNG comes back with two levels.
    return CreateWICTextureFromFileEx(device, context, path.c_str(), 0, D3D11_USAGE_DEFAULT, kShaderAndTarget, 0,
                                      D3D11_RESOURCE_MISC_GENERATE_MIPS, DirectX::WIC_LOADER_DEFAULT, &texture, &view);
  }

  // Uses EXPECT, not ASSERT, because gtest's ASSERT macros only work in functions returning void;
  // on failure the returned pointer is null.
  static ComPtr<ID3D11Texture2D> As2D(const ComPtr<ID3D11Resource>& resource) {
    ComPtr<ID3D11Texture2D> texture;
    EXPECT_EQ(resource.As(&texture), S_OK);
    return texture;
  }

  // Renders a few pixels through a probe shader that samples slot 0 at (x, y, z).
  Rgba Probe(const char* shader, ID3D11ShaderResourceView* view, float x, float y, float z) {
    // The full-screen draw covers the whole 4x4 target, so pixel (1,1) holds the sampled colour,
    // and the clear colour shows if the draw failed.
    const ColorTarget target = MakeTarget(4, 4);
    Clear(target, kClearColor);
    BindTarget(target);
    UseColorPipeline();
    ComPtr<ID3D11PixelShader> probe = PixelShader(shader);
    context->PSSetShader(probe.Get(), nullptr, 0);
    // Padded to four floats because constant buffers are sized in whole 16-byte registers.
    const float values[4] = {x, y, z, 0.0f};
    ComPtr<ID3D11Buffer> constants = MakeBuffer(values, sizeof values, D3D11_BIND_CONSTANT_BUFFER, D3D11_USAGE_DYNAMIC);
    context->PSSetConstantBuffers(0, 1, constants.GetAddressOf());
    // Point filtering with clamping returns exactly one texel, never a blend, so results can be
    // compared byte for byte; MaxLOD leaves every level reachable.
    D3D11_SAMPLER_DESC point{};
    point.Filter = D3D11_FILTER_MIN_MAG_MIP_POINT;
    point.AddressU = point.AddressV = point.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
    point.ComparisonFunc = D3D11_COMPARISON_NEVER;
    point.MaxLOD = D3D11_FLOAT32_MAX;
    ComPtr<ID3D11SamplerState> sampler;
    EXPECT_EQ(device->CreateSamplerState(&point, &sampler), S_OK);
    context->PSSetSamplers(0, 1, sampler.GetAddressOf());
    context->PSSetShaderResources(0, 1, &view);
    DrawVertices(FullScreen(0.5f, kRed));
    // Unbinding the view keeps the texture from staying on slot 0 while later tests use it or a
    // later draw writes to it.
    ID3D11ShaderResourceView* none = nullptr;
    context->PSSetShaderResources(0, 1, &none);
    return At(ReadPixels(target), target, 1, 1);
  }

  std::filesystem::path folder;
};

// A fixed seed gives the same bytes on every run; each 32-bit draw keeps only its low byte.
std::vector<std::uint8_t> RandomTexels(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> texels(count);
  for (auto& t : texels) t = static_cast<std::uint8_t>(random());
  return texels;
}

TEST_F(TextureLoaderTest, PngTexelsArriveTopRowFirst) {
  // 24 bytes: 3 texels wide, 2 high, 4 channels each.
  const auto texels = RandomTexels(3 * 2 * 4, 1);
  const std::wstring path = Write("small.png", EncodeImage(ImageFileKind::Png, 3, 2, 4, texels));
  ComPtr<ID3D11Resource> texture;
  ComPtr<ID3D11ShaderResourceView> view;
  ASSERT_EQ(LoadImage(path, texture, view), S_OK);
  ASSERT_TRUE(view);
  const ComPtr<ID3D11Texture2D> texture2D = As2D(texture);
  D3D11_TEXTURE2D_DESC desc{};
  texture2D->GetDesc(&desc);
  EXPECT_EQ(desc.Width, 3u);
  EXPECT_EQ(desc.Height, 2u);
  EXPECT_EQ(desc.MipLevels, 2u);  // 3x2, 1x1
  EXPECT_EQ(desc.Format, DXGI_FORMAT_R8G8B8A8_UNORM);

  UINT pitch = 0;
  // Rows are read through the returned pitch, which may be wider than the 12 bytes of texel data.
  const auto level0 = ReadSubresource(texture2D.Get(), 0, &pitch);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      for (int c = 0; c < 4; ++c) EXPECT_EQ(level0[y * pitch + x * 4 + c], texels[(y * 3 + x) * 4 + c]) << x << y;
    }
  }
  // Sampling the top-left texel reads the file's first texel.
  const Rgba sampled = Probe("probe.cso", view.Get(), 0.1f, 0.1f, 0.0f);
  // With point sampling, (0.1, 0.1) lands in texel (0, 0): 0.1 × 3 = 0.3 across and 0.1 × 2 = 0.2
  // down.
  EXPECT_EQ(sampled, (Rgba{texels[0], texels[1], texels[2], texels[3]}));
}

TEST_F(TextureLoaderTest, GeneratedMipLevelAveragesLevelZero) {
  const auto texels = RandomTexels(8 * 8 * 4, 2);
  const std::wstring path = Write("mips.png", EncodeImage(ImageFileKind::Png, 8, 8, 4, texels));
  ComPtr<ID3D11Resource> texture;
  ComPtr<ID3D11ShaderResourceView> view;
  ASSERT_EQ(LoadImage(path, texture, view), S_OK);
  const ComPtr<ID3D11Texture2D> texture2D = As2D(texture);
  D3D11_TEXTURE2D_DESC desc{};
  texture2D->GetDesc(&desc);
  // 8x8 gives levels of 8, 4, 2 and 1 texels a side.
  ASSERT_EQ(desc.MipLevels, 4u);

  UINT pitch = 0;
  const auto level1 = ReadSubresource(texture2D.Get(), 1, &pitch);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) sum += texels[((2 * y + dy) * 8 + 2 * x + dx) * 4 + c];
        }
        // Level-1 texel (x, y) should be the mean of the 2x2 level-0 block starting at (2x, 2y);
        // for (1, 1) that is texels (2,2), (3,2), (2,3) and (3,3). The 1.01 tolerance lets the
        // generator round either way.
        EXPECT_NEAR(level1[y * pitch + x * 4 + c], sum / 4.0, 1.01) << x << "," << y << " channel " << c;
      }
    }
  }
}

TEST_F(TextureLoaderTest, ImageFromMemoryHasOneLevel) {
  const auto texels = RandomTexels(4 * 4 * 4, 3);
  const auto file = EncodeImage(ImageFileKind::Bmp, 4, 4, 4, texels);
  ComPtr<ID3D11Resource> texture;
  ComPtr<ID3D11ShaderResourceView> view;
  // Without a context no mips can be generated, and the default bind flags ask only for a shader
  // resource.
  ASSERT_EQ(CreateWICTextureFromMemory(device, file.data(), file.size(), &texture, &view), S_OK);
  D3D11_TEXTURE2D_DESC desc{};
  As2D(texture)->GetDesc(&desc);
  EXPECT_EQ(desc.MipLevels, 1u);
  EXPECT_EQ(desc.BindFlags, UINT{D3D11_BIND_SHADER_RESOURCE});
  const auto pixels = ReadRgba(As2D(texture).Get(), 0);
  // Pixel 5 is column 1 of row 1 in a 4-wide image, so its bytes are texels 20 to 23.
  EXPECT_EQ(pixels[5], (Rgba{texels[20], texels[21], texels[22], texels[23]}));
}

TEST_F(TextureLoaderTest, DdsLevelsArriveAsTheFileHasThem) {
  DdsBuilder builder;
  builder.width = 8;
  builder.height = 4;
  builder.mipLevels = 4;
  builder.fill = [](std::uint32_t, std::uint32_t level, std::uint32_t x, std::uint32_t y) {
    // Packed as R, G, B, A from the high byte down, so each texel's colour records its own level,
    // column and row.
    return (level * 60) << 24 | (x * 30) << 16 | (y * 60) << 8 | 0xFF;
  };
  ComPtr<ID3D11Resource> texture;
  ComPtr<ID3D11ShaderResourceView> view;
  ASSERT_EQ(LoadDds(Write("levels.dds", builder.Build()), texture, view), S_OK);
  const ComPtr<ID3D11Texture2D> texture2D = As2D(texture);
  D3D11_TEXTURE2D_DESC desc{};
  texture2D->GetDesc(&desc);
  EXPECT_EQ(desc.MipLevels, 4u);
  for (UINT level = 0; level < 4; ++level) {
    const auto pixels = ReadRgba(texture2D.Get(), level);
    const UINT width = std::max(1u, 8u >> level);
    // This checks the last texel of each level; at level 2 the level is 2x1, so x = 1, y = 0 and
    // the colour is (120, 30, 0, 255).
    const UINT x = width - 1, y = std::max(1u, 4u >> level) - 1;
    EXPECT_EQ(pixels[y * width + x], (Rgba{std::uint8_t(level * 60), std::uint8_t(x * 30), std::uint8_t(y * 60), 255}))
        << "level " << level;
  }
}

TEST_F(TextureLoaderTest, BgraDdsSamplesInItsOwnColours) {
  for (const DXGI_FORMAT format : {DXGI_FORMAT_B8G8R8A8_UNORM, DXGI_FORMAT_B8G8R8X8_UNORM}) {
    DdsBuilder builder;
    builder.format = format;
    // The fill is R 200, G 100, B 30, A 255. Sampling must return those in that order, even though
    // the texel is stored in blue-first order.
    builder.fill = [](std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) { return 0xC8641EFFu; };
    ComPtr<ID3D11Resource> texture;
    ComPtr<ID3D11ShaderResourceView> view;
    ASSERT_EQ(LoadDds(Write("bgra.dds", builder.Build()), texture, view), S_OK);
    EXPECT_EQ(Probe("probe.cso", view.Get(), 0.5f, 0.5f, 0.0f), (Rgba{200, 100, 30, 255}));
  }
}

// Slice i of a DDS cube is face i: +X, -X, +Y, -Y, +Z, -Z, as Direct3D samples them.
TEST_F(TextureLoaderTest, CubeMapFacesAreSampledInDirect3DOrder) {
  // The colours are all different, so a face read from the wrong slice cannot pass.
  static const Rgba kFaces[6] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                 {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
  DdsBuilder builder;
  builder.cubeMap = true;
  builder.fill = [](std::uint32_t face, std::uint32_t, std::uint32_t, std::uint32_t) {
    // The lambda uses kFaces without capturing it; this is allowed because the array is static.
    const Rgba c = kFaces[face];
    return std::uint32_t(c.r) << 24 | std::uint32_t(c.g) << 16 | std::uint32_t(c.b) << 8 | c.a;
  };
  ComPtr<ID3D11Resource> texture;
  ComPtr<ID3D11ShaderResourceView> view;
  ASSERT_EQ(LoadDds(Write("sky.dds", builder.Build()), texture, view), S_OK);
  D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc{};
  view->GetDesc(&viewDesc);
  EXPECT_EQ(viewDesc.ViewDimension, D3D11_SRV_DIMENSION_TEXTURECUBE);
  // Each direction points straight along one axis, in the same order as kFaces.
  const float directions[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int face = 0; face < 6; ++face) {
    EXPECT_EQ(Probe("cube_probe.cso", view.Get(), directions[face][0], directions[face][1], directions[face][2]),
              kFaces[face])
        << "face " << face;
  }
  // The generated levels of every face keep the face's colour.
  D3D11_TEXTURE2D_DESC desc{};
  As2D(texture)->GetDesc(&desc);
  ASSERT_EQ(desc.MipLevels, 3u);
  // Subresource 2 + 4 × 3 = 14 is level 2, the smallest of the three, of face 4 (+Z).
  const auto smallest = ReadRgba(As2D(texture).Get(), D3D11CalcSubresource(2, 4, desc.MipLevels));
  EXPECT_EQ(smallest.at(0), kFaces[4]);
}

TEST_F(TextureLoaderTest, BlockCompressedDdsLoadsWhereTheDriverHasS3tc) {
  // The cast reaches the engine's own device, so the test can ask its GL layer for capabilities.
  auto* ours = dynamic_cast<d3d11_layer::Device*>(device);
  ASSERT_NE(ours, nullptr);
  DdsBuilder builder;
  builder.format = DXGI_FORMAT_BC1_UNORM;
  auto bytes = builder.Build();
  // One 4x4 block: both end colours pure red in RGB565, every index 0.
  bytes[128] = 0x00;
  bytes[129] = 0xF8;
  bytes[130] = 0x00;
  bytes[131] = 0xF8;
  ComPtr<ID3D11Resource> texture;
  ComPtr<ID3D11ShaderResourceView> view;
  const HRESULT result = LoadDds(Write("red.dds", bytes), texture, view);
  // The load runs before the capability check, so the test covers both a refused load and a
  // successful one.
  if (!ours->Gl()->Capabilities().s3tc) {
    EXPECT_TRUE(FAILED(result));
    GTEST_SKIP() << "the GL driver has no S3TC";
  }
  ASSERT_EQ(result, S_OK);
  EXPECT_EQ(Probe("probe.cso", view.Get(), 0.5f, 0.5f, 0.0f), kRed);
}

TEST_F(TextureLoaderTest, BadFilesFailWithNoOutputs) {
  DdsBuilder builder;
  const auto good = builder.Build();
  // 100 bytes is fewer than the 128 that the magic and header alone take.
  auto truncated = good;
  truncated.resize(100);
  auto oversized = good;
  // The header claims 4096x4096, but the data is still only as large as the default size.
  PutU32(oversized, DdsBuilder::kWidthOffset, 4096);
  PutU32(oversized, DdsBuilder::kHeightOffset, 4096);
  std::vector<std::uint8_t> noise(300);
  std::mt19937 random(9);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());

  // Every case must fail and leave both out-pointers null, not half filled.
  const std::pair<const char*, std::wstring> ddsCases[] = {
      {"missing", (folder / "missing.dds").wstring()},
      {"truncated", Write("truncated.dds", truncated)},
      {"sizes past the file", Write("oversized.dds", oversized)},
      {"random bytes", Write("noise.dds", noise)},
      {"empty", Write("empty.dds", {})},
  };
  for (const auto& [name, path] : ddsCases) {
    ComPtr<ID3D11Resource> texture;
    ComPtr<ID3D11ShaderResourceView> view;
    EXPECT_TRUE(FAILED(LoadDds(path, texture, view))) << name;
    EXPECT_FALSE(texture) << name;
    EXPECT_FALSE(view) << name;
  }
  {
    ComPtr<ID3D11Resource> texture;
    ComPtr<ID3D11ShaderResourceView> view;
    // A missing file must report this specific code, not just any failure.
    EXPECT_EQ(LoadDds(ddsCases[0].second, texture, view), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  }

  // What the loader does not read is kept in words, until the next load.
  {
    DdsBuilder unknown;
    unknown.dx10Header = true;
    auto bytes = unknown.Build();
    PutU32(bytes, DdsBuilder::kDx10FormatOffset, 9999);
    DdsBuilder largeBuilder;
    largeBuilder.width = 64;
    largeBuilder.height = 64;
    const auto large = largeBuilder.Build();
    // A successful load leaves the log empty, and so does the truncated file: only some failures
    // are given a reason.
    const std::pair<std::wstring, std::string> explained[] = {
        {Write("format_9999.dds", bytes), "DXGI format 9999 is not one the loader reads"},
        {Write("good.dds", good), ""},
        {ddsCases[1].second, ""},
    };
    for (const auto& [path, why] : explained) {
      ComPtr<ID3D11Resource> texture;
      ComPtr<ID3D11ShaderResourceView> view;
      // The result is not checked here; only the log text left by this load matters.
      LoadDds(path, texture, view);
      EXPECT_EQ(LastTextureLoadLog(), why);
    }
    ComPtr<ID3D11Resource> texture;
    ComPtr<ID3D11ShaderResourceView> view;
    // Mip generation is off here (misc flags 0), so the only reason left to refuse the file is the
    // 16-texel cap.
    EXPECT_EQ(CreateDDSTextureFromFileEx(device, context, Write("large.dds", large).c_str(), 16, D3D11_USAGE_DEFAULT,
                                         kShaderAndTarget, 0, 0, false, &texture, &view),
              HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED));
    EXPECT_EQ(LastTextureLoadLog(), "64 x 64 texels, larger than the 16 a side asked for");
  }

  // The same rules hold for the image loader: a missing, non-image or empty file fails and leaves
  // no outputs.
  const std::pair<const char*, std::wstring> imageCases[] = {
      {"missing", (folder / "missing.png").wstring()},
      {"text", Write("text.png", std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'})},
      {"empty", Write("empty.png", {})},
  };
  for (const auto& [name, path] : imageCases) {
    ComPtr<ID3D11Resource> texture;
    ComPtr<ID3D11ShaderResourceView> view;
    EXPECT_TRUE(FAILED(LoadImage(path, texture, view))) << name;
    EXPECT_FALSE(texture) << name;
    EXPECT_FALSE(view) << name;
  }
}

}  // namespace

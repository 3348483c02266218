// Material textures on a real device: files through the loader their extension
// picks, shared per path through the cache, grey for what cannot be read,
// decoded embedded images and colour textures.
#include "graphics/material_texture.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/com_exception.h"
#include "engine/content_notice.h"
#include "graphics/texture_cache.h"
#include "tests/graphics/gpu_test_support.h"
#include "tests/graphics/texture_files.h"
#include "tests/platform/dxtk/dds_builder.h"

namespace {

using gpu_test::ComPtr;
using gpu_test::GpuTest;
using gpu_test::Rgba;

constexpr Rgba kGrey{100, 100, 100, 255};
constexpr Rgba kMagenta{255, 0, 255, 255};
constexpr Rgba kOrange{250, 120, 10, 255};
constexpr Rgba kTeal{10, 160, 150, 255};

class MaterialTextureTest : public GpuTest {
 protected:
  // Level 0 of the texture the view shows.
  std::vector<Rgba> Texels(const MaterialTexture& texture) {
    // The view's texture is read back whole, so the result holds level 0 only; a texture without a
    // view yields an empty list, which never equals the one-texel grey.
    const auto resource = gpu_test::ResourceOf(texture.GetTextureResourceView());
    if (!resource) return {};
    return gpu_test::ReadTexels(device, context, resource.Get());
  }
  UINT MipLevels(const MaterialTexture& texture) {
    const auto resource = gpu_test::ResourceOf(texture.GetTextureResourceView());
    D3D11_TEXTURE2D_DESC desc{};
    // The cast assumes the view shows a 2D texture; every texture these tests build is one.
    static_cast<ID3D11Texture2D*>(resource.Get())->GetDesc(&desc);
    return desc.MipLevels;
  }
  // Whether the texture is the one-texel grey of a file that could not be read.
  bool IsGreyFallback(const MaterialTexture& texture) { return Texels(texture) == std::vector<Rgba>{kGrey}; }

  TextureFiles files;
};

TEST_F(MaterialTextureTest, DefaultTextureIsEmptyOfTypeOther) {
  const MaterialTexture texture;
  EXPECT_EQ(texture.GetType(), TextureType_Other);
  EXPECT_EQ(texture.GetTextureResourceView(), nullptr);
  EXPECT_EQ(*texture.GetTextureResourceViewAddress(), nullptr);
}

TEST_F(MaterialTextureTest, SamePathSharesOneTextureAndEachKeepsItsType) {
  const std::string path = files.Write("shared.png", PngOf(kOrange));
  const MaterialTexture diffuse(device, path, TextureType_Diffuse, -1);
  const MaterialTexture sky(device, path, TextureType_BaseColor, 0);
  ASSERT_NE(diffuse.GetTextureResourceView(), nullptr);
  EXPECT_EQ(diffuse.GetTextureResourceView(), sky.GetTextureResourceView());
  EXPECT_EQ(diffuse.GetType(), TextureType_Diffuse);
  EXPECT_EQ(sky.GetType(), TextureType_BaseColor);
  EXPECT_EQ(Texels(diffuse), std::vector<Rgba>(4, kOrange));
  // The cache is keyed by device and path, so one load serves both materials and leaves exactly
  // one entry.
  EXPECT_EQ(TextureCache.count({device, path}), 1u);
  // Loaded files get their mip chain: 2x2 and 1x1.
  EXPECT_EQ(MipLevels(diffuse), 2u);

  // The cache answers without reading again: the file may even change.
  files.Write("shared.png", PngOf(kTeal));
  // Built without a type argument, this material reports TextureType_Other while sharing the
  // cached view, so the type belongs to each material and not to the cache entry.
  const MaterialTexture again(device, path, 0);
  EXPECT_EQ(again.GetTextureResourceView(), diffuse.GetTextureResourceView());
  EXPECT_EQ(again.GetType(), TextureType_Other);
}

TEST_F(MaterialTextureTest, ExtensionPicksTheLoaderWhateverItsCase) {
  // DDS bytes load only through the DDS loader, PNG bytes only through the image loader.
  struct Case {
    const char* name;
    bool ddsBytes;
    bool loads;
  };
  // The extension alone picks the loader and is compared without regard to case; a name without an
  // extension goes to the image loader, which is why DDS bytes under such a name fail. A failed
  // load gives grey and adds no cache entry.
  const Case cases[] = {
      {"lower.dds", true, true},       {"mixed.Dds", true, true},
      {"upper.DDS", true, true},       {"picture.png", false, true},
      {"no_extension", false, true},   {"dds_named.png", true, false},
      {"png_named.dds", false, false}, {"dds_without_extension", true, false},
  };
  for (const Case& c : cases) {
    const std::string path = files.Write(c.name, c.ddsBytes ? DdsOf(kTeal) : PngOf(kTeal));
    const MaterialTexture texture(device, path, TextureType_Diffuse, -1);
    if (c.loads) {
      EXPECT_EQ(Texels(texture), std::vector<Rgba>(4, kTeal)) << c.name;
      EXPECT_EQ(TextureCache.count({device, path}), 1u) << c.name;
    } else {
      EXPECT_TRUE(IsGreyFallback(texture)) << c.name;
      EXPECT_EQ(TextureCache.count({device, path}), 0u) << c.name;
    }
  }
}

TEST_F(MaterialTextureTest, TwoSpellingsOfOneFileAreTwoEntries) {
  const std::string path = files.Write("twice.png", PngOf(kOrange));
  // The folder joined with "." names the same file in a different spelling; the expectations below
  // hold only if keys compare path strings without normalising them.
  const std::string other = (files.Folder() / "." / "twice.png").string();
  const MaterialTexture first(device, path, TextureType_Diffuse, -1);
  const MaterialTexture second(device, other, TextureType_Diffuse, -1);
  EXPECT_NE(first.GetTextureResourceView(), second.GetTextureResourceView());
  EXPECT_EQ(TextureCache.count({device, path}), 1u);
  EXPECT_EQ(TextureCache.count({device, other}), 1u);
}

// A cached view belongs to the device that made it: a second device (a second
// window, a device made again after a loss, the next test of a process) gets
// the file loaded for itself, also when it is made at a gone device's address.
TEST_F(MaterialTextureTest, EachDeviceLoadsTheFileForItselfAndAGoneDevicesEntriesAreDropped) {
  const std::string path = files.Write("per_device.png", PngOf(kOrange));
  const MaterialTexture onSuiteDevice(device, path, TextureType_Diffuse, -1);
  const auto deviceOf = [](const MaterialTexture& texture) {
    ComPtr<ID3D11Device> owner;
    texture.GetTextureResourceView()->GetDevice(owner.GetAddressOf());
    return owner.Get();
  };
  const auto makeDevice = [](ComPtr<ID3D11Device>& made, ComPtr<ID3D11DeviceContext>& madeContext) {
    // An ASSERT inside a lambda returns only from the lambda, so the caller has to check for
    // itself whether a device was made.
    ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION, &made,
                                nullptr, &madeContext),
              S_OK);
  };

  ID3D11Device* goneAddress = nullptr;
  for (int round = 0; round < 3; ++round) {
    ComPtr<ID3D11Device> other;
    ComPtr<ID3D11DeviceContext> otherContext;
    makeDevice(other, otherContext);
    // Without a second device the test ends here and checks nothing more.
    if (!other) return;
    {
      // The inner scope ends both materials before the device is released, so their views are not
      // held into the next round.
      const MaterialTexture onOther(other.Get(), path, TextureType_Diffuse, -1);
      ASSERT_NE(onOther.GetTextureResourceView(), nullptr) << "round " << round;
      EXPECT_NE(onOther.GetTextureResourceView(), onSuiteDevice.GetTextureResourceView()) << "round " << round;
      EXPECT_EQ(deviceOf(onOther), other.Get()) << "round " << round;
      const auto resource = gpu_test::ResourceOf(onOther.GetTextureResourceView());
      EXPECT_EQ(gpu_test::ReadTexels(other.Get(), otherContext.Get(), resource.Get()), std::vector<Rgba>(4, kOrange))
          << "round " << round;
      // Each round's device gets its own entry even when it sits at the address of the device the
      // round before it released.
      EXPECT_EQ(TextureCache.count({other.Get(), path}), 1u) << "round " << round;
      // The same device asking again shares its own view.
      const MaterialTexture again(other.Get(), path, TextureType_Diffuse, -1);
      EXPECT_EQ(again.GetTextureResourceView(), onOther.GetTextureResourceView()) << "round " << round;
    }
    // The address is kept after release only to look up the entry it leaves behind, which the next
    // load on the suite's device is expected to remove.
    goneAddress = other.Get();
    // Both references are dropped here so that the next round makes its device only after this one
    // is gone.
    otherContext = nullptr;
    other = nullptr;
  }

  // The suite's device kept its own view all along; its next load drops the gone device's entry.
  EXPECT_EQ(TextureCache.count({device, path}), 1u);
  EXPECT_EQ(deviceOf(onSuiteDevice), device);
  // A load of another path is enough; the pruning is expected whenever the suite's device loads
  // something, not only on a repeat of the same path.
  const MaterialTexture next(device, files.Write("after_gone.png", PngOf(kTeal)), TextureType_Diffuse, -1);
  EXPECT_EQ(TextureCache.count({goneAddress, path}), 0u);
  EXPECT_EQ(TextureCache.count({device, path}), 1u);
  // The suite's view still holds the colour it was loaded with, so pruning did not touch the live
  // device's entry.
  EXPECT_EQ(Texels(onSuiteDevice), std::vector<Rgba>(4, kOrange));
}

TEST_F(MaterialTextureTest, MissingFileIsGreyUncachedAndTriedAgainLater) {
  const std::string path = files.Path("late.png");
  const MaterialTexture missing(device, path, TextureType_Specular, -1);
  EXPECT_TRUE(IsGreyFallback(missing));
  // The grey fallback is a single 1x1 level with no mip chain.
  EXPECT_EQ(MipLevels(missing), 1u);
  EXPECT_EQ(missing.GetType(), TextureType_Specular);
  EXPECT_EQ(TextureCache.count({device, path}), 0u);

  // Failures are not cached, so once the file exists the same path loads for real.
  files.Write("late.png", PngOf(kOrange));
  const MaterialTexture found(device, path, TextureType_Specular, -1);
  EXPECT_EQ(Texels(found), std::vector<Rgba>(4, kOrange));
  EXPECT_EQ(TextureCache.count({device, path}), 1u);
}

TEST_F(MaterialTextureTest, DamagedFilesAreGrey) {
  std::vector<std::uint8_t> truncatedDds = DdsOf(kTeal);
  truncatedDds.resize(truncatedDds.size() - 5);  // texels cut short
  std::vector<std::uint8_t> hugeDds = DdsOf(kTeal);
  // Only the width field in the header changes, so header and data no longer agree.
  PutU32(hugeDds, DdsBuilder::kWidthOffset, 0x40000000u);  // claims far more texels than it holds
  std::vector<std::uint8_t> truncatedPng = PngOf(kTeal);
  truncatedPng.resize(truncatedPng.size() / 2);
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"truncated.dds", truncatedDds}, {"huge.dds", hugeDds}, {"header_only.dds", {'D', 'D', 'S', ' '}},
      {"truncated.png", truncatedPng}, {"empty.png", {}},     {"text.png", {'n', 'o', 't'}},
  };
  for (const auto& [name, bytes] : cases) {
    const std::string path = files.Write(name, bytes);
    const MaterialTexture texture(device, path, TextureType_Diffuse, -1);
    EXPECT_TRUE(IsGreyFallback(texture)) << name;
    EXPECT_EQ(TextureCache.count({device, path}), 0u) << name;
  }
  // A folder is no file either.
  const MaterialTexture folder(device, files.Folder().string(), TextureType_Diffuse, -1);
  EXPECT_TRUE(IsGreyFallback(folder));
}

// A file that cannot be loaded is said once with its name, why, and what is
// seen in its place: grey, or what the caller says it draws instead.
class MaterialTextureNoticeTest : public MaterialTextureTest {
 protected:
  void SetUp() override {
    MaterialTextureTest::SetUp();
    // Notices are said once per file, so the record of what was already said is cleared for each
    // test to see its own output.
    ForgetContentNotices();
  }
};

TEST_F(MaterialTextureNoticeTest, WhatTheLoaderDoesNotReadIsSaidWithTheFileAndWhatIsDrawnInstead) {
  std::vector<std::uint8_t> unknownFormat = [] {
    DdsBuilder builder;
    builder.dx10Header = true;
    // Building with a DX10 header puts a format field in the file, which the next line overwrites
    // with a number the loader does not read.
    return builder.Build();
  }();
  PutU32(unknownFormat, DdsBuilder::kDx10FormatOffset, 9999);
  std::vector<std::uint8_t> volume = DdsOf(kTeal);
  PutU32(volume, DdsBuilder::kCaps2Offset, 0x200000);
  std::vector<std::uint8_t> truncated = DdsOf(kTeal);
  truncated.resize(truncated.size() - 5);
  const std::vector<std::uint8_t> wide = [] {
    DdsBuilder builder;
    // Four texels over the side limit; the expected message says 4100 and 4096, which holds while
    // kMaxSide is 4096.
    builder.width = MaterialTexture::kMaxSide + 4;
    return builder.Build();
  }();
  struct Case {
    const char* name;
    // An empty byte list means the file is never written, so the path names nothing on disk.
    std::vector<std::uint8_t> bytes;  // none: no file
    std::string instead;              // empty: the default
    std::string said;                 // after the quoted path; empty: nothing
  };
  const std::string grey = "; drawn plain grey instead\n";
  const Case cases[] = {
      {"format_9999.dds", unknownFormat, "", ": DXGI format 9999 is not one the loader reads" + grey},
      {"sky_9999.dds", unknownFormat, "the sky has no picture",
       ": DXGI format 9999 is not one the loader reads; the sky has no picture\n"},
      {"volume.dds", volume, "", ": a volume texture, which the loader does not read" + grey},
      {"wide.dds", wide, "", ": 4100 x 4 texels, larger than the 4096 a side asked for" + grey},
      {"truncated.dds", truncated, "", ": cut short: it holds less than its header says" + grey},
      {"missing.dds", {}, "", ": no such file" + grey},
      {"fine.dds", DdsOf(kTeal), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files.Path only builds the name, while Write creates the file and returns its path.
    const std::string path = c.bytes.empty() ? files.Path(c.name) : files.Write(c.name, c.bytes);
    ::testing::internal::CaptureStderr();
    // Every material that names the file meets it: it is said once.
    for (int time = 0; time < 2; ++time) {
      // The instead text goes to the overload that also takes a mip count and an empty argument;
      // its notice ends with that text in place of the grey remark.
      const MaterialTexture texture = c.instead.empty()
                                          ? MaterialTexture(device, path, TextureType_Diffuse, -1)
                                          : MaterialTexture(device, path, TextureType_BaseColor, 0, {}, c.instead);
      // A fallback happens exactly when a notice is expected, so the fine file is neither a
      // fallback nor grey.
      EXPECT_EQ(texture.IsFallback(), !c.said.empty());
      EXPECT_EQ(IsGreyFallback(texture), !c.said.empty());
    }
    // The expected text is the word Texture, the path in double quotes, then the case's reason,
    // all on one line.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said.empty() ? "" : "Texture \"" + path + "\"" + c.said);
  }
}

TEST_F(MaterialTextureTest, EmbeddedImageBytesDecodeAndDamagedOnesAreGrey) {
  const std::vector<std::uint8_t> png = PngOf(kOrange);
  // These bytes are decoded in memory: no file, no path, and so nothing for the cache to key on.
  const MaterialTexture decoded(device, png.data(), png.size(), TextureType_Normals);
  EXPECT_EQ(Texels(decoded), std::vector<Rgba>(4, kOrange));
  EXPECT_EQ(decoded.GetType(), TextureType_Normals);

  const std::vector<std::uint8_t> damaged(png.begin(), png.begin() + png.size() / 2);
  const MaterialTexture grey(device, damaged.data(), damaged.size(), TextureType_Normals);
  EXPECT_TRUE(IsGreyFallback(grey));
  EXPECT_EQ(grey.GetType(), TextureType_Normals);
  // A null pointer with a length of zero gives grey rather than a failure.
  const MaterialTexture nothing(device, static_cast<const std::uint8_t*>(nullptr), std::size_t{0}, TextureType_Diffuse);
  EXPECT_TRUE(IsGreyFallback(nothing));
}

TEST_F(MaterialTextureTest, ColourTextures) {
  // The no-texture colour becomes a single magenta texel with one level.
  const MaterialTexture magenta(device, &NoTextureColor, TextureType_Diffuse, 0);
  EXPECT_EQ(Texels(magenta), std::vector<Rgba>{kMagenta});
  EXPECT_EQ(magenta.GetType(), TextureType_Diffuse);
  EXPECT_EQ(MipLevels(magenta), 1u);

  const Color data[] = {Color(1, 2, 3, 4), Color(5, 6, 7, 8), Color(9, 10, 11, 12), Color(13, 14, 15, 16)};
  const MaterialTexture square(device, data, 2, 2, TextureType_Height, 0);
  // Texels come back row after row, so the first two colours are the top row of the 2x2.
  EXPECT_EQ(Texels(square), (std::vector<Rgba>{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}));
  EXPECT_EQ(square.GetType(), TextureType_Height);

  // A mip count asks for that many levels (-1: the full chain), generated from level 0.
  std::vector<Color> white(16, Color(255, 255, 255, 255));
  const MaterialTexture chain(device, white.data(), 4, 4, TextureType_Diffuse, -1);
  // -1 asks for the whole chain of a 4x4: 4x4, 2x2 and 1x1, which is three levels.
  EXPECT_EQ(MipLevels(chain), 3u);
  const MaterialTexture two(device, white.data(), 4, 4, TextureType_Diffuse, 2);
  EXPECT_EQ(MipLevels(two), 2u);
}

TEST_F(MaterialTextureTest, ColourTextureTheDeviceRefusesThrows) {
  MaterialTexture texture;
  // A 0 by 0 texture is refused by the device, and the refusal surfaces as a COMException instead
  // of a grey fallback.
  EXPECT_THROW(texture.InitializeTextureMaterial(device, &NoTextureColor, 0, 0, TextureType_Diffuse, 0), COMException);
}

TEST_F(MaterialTextureTest, CopiesShareTheTexture) {
  const MaterialTexture original(device, &NoTextureColor, TextureType_Diffuse, 0);
  MaterialTexture copy(original);
  EXPECT_EQ(copy.GetTextureResourceView(), original.GetTextureResourceView());
  MaterialTexture assigned;
  assigned = original;
  EXPECT_EQ(assigned.GetTextureResourceView(), original.GetTextureResourceView());
  EXPECT_EQ(assigned.GetType(), TextureType_Diffuse);
  const MaterialTexture& same = assigned;
  // Assigning a material to itself through a reference leaves its view in place.
  assigned = same;
  EXPECT_EQ(assigned.GetTextureResourceView(), original.GetTextureResourceView());
}

}  // namespace

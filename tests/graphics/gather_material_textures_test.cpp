// Imported materials: where each texture reference points, and the texture
// lists gathered from embedded images and files on disk.
#include "graphics/gather_material_textures.h"

#include <assimp/material.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content_notice.h"
#include "tests/engine/fresh_content_notices.h"
#include "tests/graphics/gpu_test_support.h"
#include "tests/graphics/texture_files.h"

namespace {

using gpu_test::GpuTest;
using gpu_test::Rgba;

// Grey is what a texture that is named but cannot be loaded reads back as.
constexpr Rgba kGrey{100, 100, 100, 255};
// Magenta is the single diffuse texel given when a material yields no usable texture at all.
constexpr Rgba kMagenta{255, 0, 255, 255};
// Orange and teal are encoded into PNG bytes so each loaded texture can be told apart by its
// texels.
constexpr Rgba kOrange{250, 120, 10, 255};
constexpr Rgba kTeal{10, 160, 150, 255};

// Compressed image-file bytes: height 0, the width counts the bytes.
aiTexture* CompressedTexture(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
  auto* texture = new aiTexture();
  texture->mWidth = static_cast<unsigned>(bytes.size());
  texture->mHeight = 0;
  // Rounds the byte count up to whole 4-byte aiTexels and adds one spare. For example, 3 bytes
  // give (3+3)/4+1 = 2 texels, and 0 bytes still give 1.
  texture->pcData = new aiTexel[(bytes.size() + sizeof(aiTexel) - 1) / sizeof(aiTexel) + 1];
  // memcpy is skipped for empty bytes, where bytes.data() may be null.
  if (!bytes.empty()) std::memcpy(texture->pcData, bytes.data(), bytes.size());
  texture->mFilename.Set(fileName);
  return texture;
}

aiTexture* RawTexture(const std::string& fileName) {
  auto* texture = new aiTexture();
  // A 1x1 texture: a non-zero height marks it as uncompressed texel data.
  texture->mWidth = 1;
  texture->mHeight = 1;
  texture->pcData = new aiTexel[1];
  texture->mFilename.Set(fileName);
  return texture;
}

// A scene that owns the embedded textures it is given, and one material.
struct ImportedModel {
  explicit ImportedModel(std::vector<aiTexture*> textures = {}) {
    // With no textures, mNumTextures is 0 and mTextures is left as the scene made it.
    scene.mNumTextures = static_cast<unsigned>(textures.size());
    if (!textures.empty()) {
      scene.mTextures = new aiTexture*[textures.size()];
      for (std::size_t i = 0; i < textures.size(); ++i) scene.mTextures[i] = textures[i];
    }
  }
  // Appends a texture reference of the importer's type.
  void Reference(aiTextureType type, const std::string& path) {
    aiString text(path);
    // The new reference's index is the type's current count, so each call appends: the first
    // diffuse reference gets 0, the next gets 1.
    material.AddProperty(&text, AI_MATKEY_TEXTURE(type, aiGetMaterialTextureCount(&material, type)));
  }

  aiScene scene;
  aiMaterial material;
};

TEST(GetTextureIndexTest, PlainDecimalNumbersOnly) {
  const std::pair<const char*, int> cases[] = {
      {"*0", 0},
      {"*7", 7},
      {"*12", 12},
      {"*2147483647", 2147483647},
      {"*2147483648", -1},
      {"*", -1},
      {"*-1", -1},
      {"*+1", -1},
      {"* 1", -1},
      {"*1x", -1},
      {"*abc", -1},
      {"1", -1},
      {"", -1},
      {"**1", -1},
  };
  // Only "*" followed by decimal digits that fit in an int is accepted. "*2147483647" is the
  // largest accepted value, one more overflows to -1, and signs, spaces, trailing letters, a
  // missing "*" or an empty string all give -1.
  for (const auto& [text, expected] : cases) EXPECT_EQ(GetTextureIndex(aiString(text)), expected) << text;
}

TEST(ToTextureTypeTest, ImporterNumbersUpTo17KeepTheirValue) {
  // Importer types 0 to 17 keep their number; any value from 18 upward becomes TextureType_Other.
  for (unsigned type = 0; type < 18; ++type) EXPECT_EQ(ToTextureType(type), static_cast<int>(type));
  EXPECT_EQ(ToTextureType(18), TextureType_Other);
  EXPECT_EQ(ToTextureType(21), TextureType_Other);
  EXPECT_EQ(ToTextureType(0xFFFFFFFFu), TextureType_Other);
}

TEST(ClassifyTextureStorageTest, EachKindOfReference) {
  ImportedModel model({CompressedTexture("packed.png", {1, 2, 3}), RawTexture("folder/raw.tga")});
  model.Reference(aiTextureType_DIFFUSE, "*0");
  model.Reference(aiTextureType_DIFFUSE, "*1");
  model.Reference(aiTextureType_DIFFUSE, "textures/packed.png");
  model.Reference(aiTextureType_DIFFUSE, "C:\\models\\raw.tga");
  model.Reference(aiTextureType_DIFFUSE, "on_disk.png");
  model.Reference(aiTextureType_DIFFUSE, "*2");
  model.Reference(aiTextureType_DIFFUSE, "*x");
  model.Reference(aiTextureType_DIFFUSE, "*-1");
  // Embedded texture 0 is compressed "packed.png" and 1 is raw "folder/raw.tga". A path matches an
  // embedded texture by its file name alone: "textures/packed.png" finds 0 and
  // "C:\\models\\raw.tga" finds 1. "on_disk.png" matches none and is read from disk. "*2" is past
  // the two textures, and "*x" and "*-1" are malformed.
  const TextureStorage expected[] = {
      TextureStorage::EmbeddedIndexCompressed,
      TextureStorage::EmbeddedIndexRaw,
      TextureStorage::EmbeddedCompressed,
      TextureStorage::EmbeddedRaw,
      TextureStorage::Disk,
      TextureStorage::None,
      TextureStorage::None,
      TextureStorage::None,
  };
  for (unsigned i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(ClassifyTextureStorage(&model.scene, &model.material, i, aiTextureType_DIFFUSE), expected[i]) << i;
  }
  // No texture of the type, or an index past the type's textures.
  EXPECT_EQ(ClassifyTextureStorage(&model.scene, &model.material, 0, aiTextureType_SPECULAR), TextureStorage::None);
  // The material holds eight diffuse references, 0 to 7, so index 8 has none.
  EXPECT_EQ(ClassifyTextureStorage(&model.scene, &model.material, 8, aiTextureType_DIFFUSE), TextureStorage::None);
}

TEST(ClassifyTextureStorageTest, SceneWithoutEmbeddedTextures) {
  ImportedModel model;
  model.Reference(aiTextureType_NORMALS, "*0");
  model.Reference(aiTextureType_NORMALS, "normals.png");
  // "*0" with no embedded textures is None, not a disk path.
  EXPECT_EQ(ClassifyTextureStorage(&model.scene, &model.material, 0, aiTextureType_NORMALS), TextureStorage::None);
  EXPECT_EQ(ClassifyTextureStorage(&model.scene, &model.material, 1, aiTextureType_NORMALS), TextureStorage::Disk);
}

class GatherMaterialTexturesTest : public GpuTest {
 protected:
  std::vector<Rgba> Texels(const MaterialTexture& texture) {
    const auto resource = gpu_test::ResourceOf(texture.GetTextureResourceView());
    // A view without an underlying resource reads as no texels.
    if (!resource) return {};
    return gpu_test::ReadTexels(device, context, resource.Get());
  }

  TextureFiles files;
};

TEST_F(GatherMaterialTexturesTest, OnlyRawEmbeddedTexturesGiveOneMagentaDiffuse) {
  ImportedModel model({RawTexture("a.tga"), RawTexture("b.tga")});
  model.Reference(aiTextureType_DIFFUSE, "*0");
  model.Reference(aiTextureType_SPECULAR, "b.tga");
  const auto textures = GatherMaterialTextures(device, &model.material, &model.scene);
  ASSERT_EQ(textures.size(), 1u);
  ASSERT_EQ(textures.count(TextureType_Diffuse), 1u);
  ASSERT_EQ(textures.at(TextureType_Diffuse).size(), 1u);
  // The diffuse "*0" is raw and the specular "b.tga" matches raw embedded "b.tga", so neither
  // yields a texture. What remains is one magenta diffuse texel, and no specular entry.
  EXPECT_EQ(Texels(textures.at(TextureType_Diffuse)[0]), std::vector<Rgba>{kMagenta});
  EXPECT_EQ(textures.at(TextureType_Diffuse)[0].GetType(), TextureType_Diffuse);
}

TEST_F(GatherMaterialTexturesTest, EmbeddedReferencesOutOfRangeOrMalformedAreNoTexture) {
  ImportedModel model({CompressedTexture("only.png", PngOf(kOrange))});
  model.Reference(aiTextureType_DIFFUSE, "*1");
  // This number does not fit in an int and is rejected like "*zero", just as "*1" is past the only
  // texture.
  model.Reference(aiTextureType_DIFFUSE, "*4294967297");
  model.Reference(aiTextureType_DIFFUSE, "*zero");
  const auto textures = GatherMaterialTextures(device, &model.material, &model.scene);
  ASSERT_EQ(textures.size(), 1u);
  ASSERT_EQ(textures.at(TextureType_Diffuse).size(), 1u);
  EXPECT_EQ(Texels(textures.at(TextureType_Diffuse)[0]), std::vector<Rgba>{kMagenta});
}

TEST_F(GatherMaterialTexturesTest, EmbeddedAndDiskTexturesByTypeInImporterOrder) {
  ImportedModel model({CompressedTexture("first.png", PngOf(kOrange)), CompressedTexture("named.png", PngOf(kTeal)),
                       CompressedTexture("broken.png", {0x89, 'P', 'N', 'G'})});
  const std::string onDisk = files.Write("disk.png", PngOf(kTeal));
  model.Reference(aiTextureType_DIFFUSE, "*0");
  model.Reference(aiTextureType_DIFFUSE, onDisk);
  // Found by file name as embedded "named.png", not read from disk.
  model.Reference(aiTextureType_DIFFUSE, "models/named.png");
  model.Reference(aiTextureType_SPECULAR, "*2");
  model.Reference(aiTextureType_HEIGHT, files.Path("missing.png"));
  const auto textures = GatherMaterialTextures(device, &model.material, &model.scene);

  // Diffuse, specular and height; the three diffuse textures keep the order in which they were
  // referenced.
  ASSERT_EQ(textures.size(), 3u);
  const auto& diffuse = textures.at(TextureType_Diffuse);
  ASSERT_EQ(diffuse.size(), 3u);
  EXPECT_EQ(Texels(diffuse[0]), std::vector<Rgba>(4, kOrange));
  EXPECT_EQ(Texels(diffuse[1]), std::vector<Rgba>(4, kTeal));
  EXPECT_EQ(Texels(diffuse[2]), std::vector<Rgba>(4, kTeal));
  for (const MaterialTexture& texture : diffuse) EXPECT_EQ(texture.GetType(), TextureType_Diffuse);
  // Damaged embedded bytes and a missing file are drawn grey, not dropped.
  ASSERT_EQ(textures.at(TextureType_Specular).size(), 1u);
  EXPECT_EQ(Texels(textures.at(TextureType_Specular)[0]), std::vector<Rgba>{kGrey});
  EXPECT_EQ(textures.at(TextureType_Specular)[0].GetType(), TextureType_Specular);
  ASSERT_EQ(textures.at(TextureType_Height).size(), 1u);
  EXPECT_EQ(Texels(textures.at(TextureType_Height)[0]), std::vector<Rgba>{kGrey});
}

TEST_F(GatherMaterialTexturesTest, DiskPathsAreRelativeToTheWorkingDirectory) {
  // The same relative path is written at two depths, and only the file under the working directory
  // may be loaded.
  files.Write("textures/wall.png", PngOf(kOrange));
  files.Write("models/textures/wall.png", PngOf(kTeal));
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(files.Folder());
  ImportedModel model;
  model.Reference(aiTextureType_DIFFUSE, "textures/wall.png");
  const auto textures = GatherMaterialTextures(device, &model.material, &model.scene);
  // Restored before any ASSERT can end the test early and leave the working directory changed.
  std::filesystem::current_path(previous);
  ASSERT_EQ(textures.at(TextureType_Diffuse).size(), 1u);
  // Orange is the file directly under the folder, so the path was not resolved against "models".
  EXPECT_EQ(Texels(textures.at(TextureType_Diffuse)[0]), std::vector<Rgba>(4, kOrange));
}

// Said once per file that names it, with the material and the model: a content
// author finds the line in the model's material library.
class NamedTextureNoticeTest : public FreshContentNotices<GatherMaterialTexturesTest> {};

TEST_F(NamedTextureNoticeTest, ATextureThatCannotBeLoadedIsSaidWithItsMaterialAndModel) {
  struct Case {
    std::string texture;
    std::string model;
    std::string said;
    // An empty material means the material gets no name property at all.
    const char* material = "crate";
  };
  // In order, the cases cover: a path that is not a regular file; a missing file; the same with no
  // model, so only the material is named; a material without a name, so only the model is named;
  // and a file that loads and says nothing.
  const std::string missing = files.Path("missing.png");
  const Case cases[] = {
      {"/dev/zero", "data/models/crate.obj",
       "Texture \"/dev/zero\": not a regular file; drawn plain grey instead (named by material \"crate\" of model "
       "\"data/models/crate.obj\")\n"},
      {missing, "data/models/den.obj",
       "Texture \"" + missing +
           "\": no such file; drawn plain grey instead (named by material \"crate\" of model "
           "\"data/models/den.obj\")\n"},
      {missing, "",
       "Texture \"" + missing + "\": no such file; drawn plain grey instead (named by material \"crate\")\n"},
      {missing, "data/models/den.obj",
       "Texture \"" + missing + "\": no such file; drawn plain grey instead (named by model \"data/models/den.obj\")\n",
       ""},
      {files.Write("fine.png", PngOf(kTeal)), "data/models/crate.obj", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texture + " of " + c.model);
    // Clears notices said by earlier cases so each case can say its own.
    ForgetContentNotices();
    ImportedModel model;
    const aiString name(c.material);
    if (*c.material != '\0') model.material.AddProperty(&name, AI_MATKEY_NAME);
    model.Reference(aiTextureType_DIFFUSE, c.texture);
    testing::internal::CaptureStderr();
    // Every actor that uses the model meets the texture: it is said once.
    GatherMaterialTextures(device, &model.material, &model.scene, c.model);
    const auto textures = GatherMaterialTextures(device, &model.material, &model.scene, c.model);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
    ASSERT_EQ(textures.at(TextureType_Diffuse).size(), 1u);
    EXPECT_EQ(Texels(textures.at(TextureType_Diffuse)[0]),
              c.said.empty() ? std::vector<Rgba>(4, kTeal) : std::vector<Rgba>{kGrey});
  }
}

}  // namespace

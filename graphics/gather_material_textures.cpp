/*
 * Sorts an imported material's textures by where their images live and turns each one into a
 * MaterialTexture. A path with a leading '*' is an index into the scene's embedded textures,
 * parsed by GetTextureIndex. Any other path is first looked up as an embedded texture by name and
 * otherwise loaded as a file. Raw embedded images are skipped, and NoTextureColor stands in when
 * nothing was gathered.
 */
#include "graphics/gather_material_textures.h"

#include <assimp/material.h>
#include <assimp/scene.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

// The embedded texture a "*N" path names, or null when it names none.
const aiTexture* EmbeddedTextureByIndex(const aiScene* scene, const aiString& path) {
  if (scene == nullptr) return nullptr;
  const int index = GetTextureIndex(path);
  // Gives null for a malformed number (-1), for one past the end (e.g. "*3" when the scene holds 3
  // textures) and for a scene with no texture array.
  if (index < 0 || static_cast<unsigned>(index) >= scene->mNumTextures || scene->mTextures == nullptr) return nullptr;
  return scene->mTextures[index];
}

const aiTexture* EmbeddedTextureByName(const aiScene* scene, const aiString& path) {
  if (scene == nullptr || scene->mTextures == nullptr) return nullptr;
  return scene->GetEmbeddedTexture(path.C_Str());
}

// Only the first character is checked; "*" on its own passes here and is then rejected by
// GetTextureIndex for being too short.
bool IsIndexReference(const aiString& path) { return path.length > 0 && path.data[0] == '*'; }

// Compressed image-file bytes: the width field holds their count.
MaterialTexture FromEmbedded(ID3D11Device* device, const aiTexture* texture, int type) {
  return MaterialTexture(device, reinterpret_cast<const std::uint8_t*>(texture->pcData), texture->mWidth, type);
}

// Where a texture file was named, for a content author to find the line: the
// material (in the model's material library) and the model.
std::string NamedBy(aiMaterial* material, const std::string& modelFile) {
  aiString name;
  if (material != nullptr) material->Get(AI_MATKEY_NAME, name);
  const std::string model = modelFile.empty() ? "" : "model \"" + modelFile + "\"";
  if (name.length == 0) return model.empty() ? "" : "named by " + model;
  // For example, material "Rock" of "a.obj" gives: named by material "Rock" of model "a.obj"; no
  // name and no model give an empty string.
  return "named by material \"" + std::string(name.C_Str()) + "\"" + (model.empty() ? "" : " of " + model);
}

}  // namespace

int GetTextureIndex(const aiString& path) {
  if (!IsIndexReference(path) || path.length < 2) return -1;
  long long value = 0;
  // Digits are accumulated in a long long and checked after each one, e.g. "*12" gives 1 then 12;
  // a sign, a space or any other non-digit gives -1.
  for (unsigned i = 1; i < path.length; ++i) {
    const char c = path.data[i];
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
    if (value > INT_MAX) return -1;
  }
  return static_cast<int>(value);
}

TextureType ToTextureType(unsigned importerType) {
  if (importerType < kImporterTextureTypeCount) return static_cast<TextureType>(importerType);
  return TextureType_Other;
}

TextureStorage ClassifyTextureStorage(const aiScene* scene, aiMaterial* material, unsigned index,
                                      unsigned importerType) {
  const auto type = static_cast<aiTextureType>(importerType);
  if (material == nullptr || aiGetMaterialTextureCount(material, type) == 0) return TextureStorage::None;
  aiString path;
  // An index past the material's textures names nothing either.
  if (aiGetMaterialTexture(material, type, index, &path) != aiReturn_SUCCESS) return TextureStorage::None;

  if (IsIndexReference(path)) {
    const aiTexture* texture = EmbeddedTextureByIndex(scene, path);
    if (texture == nullptr) return TextureStorage::None;
    // A non-zero height means the image is stored as raw texels; a height of zero means compressed
    // file bytes.
    return texture->mHeight != 0 ? TextureStorage::EmbeddedIndexRaw : TextureStorage::EmbeddedIndexCompressed;
  }
  const aiTexture* texture = EmbeddedTextureByName(scene, path);
  // A path that matches no embedded texture is taken to be a file on disk.
  if (texture == nullptr) return TextureStorage::Disk;
  return texture->mHeight != 0 ? TextureStorage::EmbeddedRaw : TextureStorage::EmbeddedCompressed;
}

std::unordered_map<int, std::vector<MaterialTexture>> GatherMaterialTextures(ID3D11Device* device, aiMaterial* material,
                                                                             const aiScene* scene,
                                                                             const std::string& modelFile) {
  std::unordered_map<int, std::vector<MaterialTexture>> textures;
  const std::string namedBy = NamedBy(material, modelFile);
  for (unsigned importerType = 0; importerType < kImporterTextureTypeCount; ++importerType) {
    const TextureType type = ToTextureType(importerType);
    // A null material yields no slots, so it ends with the fallback texture.
    const unsigned count =
        material != nullptr ? aiGetMaterialTextureCount(material, static_cast<aiTextureType>(importerType)) : 0;
    for (unsigned index = 0; index < count; ++index) {
      aiString path;
      aiGetMaterialTexture(material, static_cast<aiTextureType>(importerType), index, &path);
      switch (ClassifyTextureStorage(scene, material, index, importerType)) {
        case TextureStorage::EmbeddedIndexCompressed:
          textures[type].push_back(FromEmbedded(device, EmbeddedTextureByIndex(scene, path), type));
          break;
        case TextureStorage::EmbeddedCompressed:
          textures[type].push_back(FromEmbedded(device, EmbeddedTextureByName(scene, path), type));
          break;
        case TextureStorage::Disk:
          // namedBy goes into the notice if the file cannot be loaded; the path is copied by its
          // stored length.
          textures[type].emplace_back(device, std::string(path.data, path.length), type, -1, namedBy);
          break;
        case TextureStorage::None:
        case TextureStorage::EmbeddedIndexRaw:
        // Raw embedded images are skipped, so a material that has only those gets the fallback.
        case TextureStorage::EmbeddedRaw: break;
      }
    }
  }
  // The fallback is added only when no type got any texture, and it has no mip levels beyond the
  // first (count 0).
  if (textures.empty()) textures[TextureType_Diffuse].emplace_back(device, &NoTextureColor, TextureType_Diffuse, 0);
  return textures;
}

#pragma once
// The textures of one imported material, by texture type: embedded images
// decoded from the model's memory, other textures loaded from disk relative to
// the working directory. A material without any usable texture gets a magenta
// 1x1 diffuse texture.
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/material_texture.h"
#include "graphics/texture_storage.h"
#include "platform/d3d11/d3d11.h"

struct aiMaterial;
struct aiScene;
struct aiString;

// `modelFile` names the model for what is said about a texture file that
// cannot be loaded, together with the material that names it.
std::unordered_map<int, std::vector<MaterialTexture>> GatherMaterialTextures(ID3D11Device* device, aiMaterial* material,
                                                                             const aiScene* scene,
                                                                             const std::string& modelFile = {});

// Where texture `index` of the importer's texture type `importerType` lives. A
// "*N" reference whose N is malformed or names no embedded texture of the scene
// is no texture (None).
TextureStorage ClassifyTextureStorage(const aiScene* scene, aiMaterial* material, unsigned index,
                                      unsigned importerType);

// N of an embedded reference "*N"; -1 when the text after the '*' is not a plain
// decimal number that fits an int.
int GetTextureIndex(const aiString& path);

// The TextureType of the same number for 0 to 17, TextureType_Other for anything else.
TextureType ToTextureType(unsigned importerType);

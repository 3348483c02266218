#pragma once
// The role a texture plays in a material. 0 to 17 are numbered as the model
// importer numbers its texture types; 18 stands for anything else.
enum TextureType : int {
  TextureType_None = 0,
  TextureType_Diffuse = 1,
  TextureType_Specular = 2,
  TextureType_Ambient = 3,
  TextureType_Emissive = 4,
  TextureType_Height = 5,
  TextureType_Normals = 6,
  TextureType_Shininess = 7,
  TextureType_Opacity = 8,
  TextureType_Displacement = 9,
  TextureType_Lightmap = 10,
  TextureType_Reflection = 11,
  TextureType_BaseColor = 12,  // the sky's cube map is filed here
  TextureType_NormalCamera = 13,
  TextureType_EmissionColor = 14,
  TextureType_Metalness = 15,
  TextureType_DiffuseRoughness = 16,
  TextureType_AmbientOcclusion = 17,
  TextureType_Other = 18,
};

// The importer's own numbers that have a TextureType of the same value.
constexpr unsigned kImporterTextureTypeCount = 18;

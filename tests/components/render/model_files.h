#pragma once
// Small model files for the import tests: scenes built in memory and written
// with assimp's exporter in its own binary format, which the importer reads
// back with the node tree, meshes and materials exactly as built.
#include <assimp/scene.h>

#include <string>
#include <vector>

namespace model_files {

struct QuadOptions {
  float halfWidth = 1.0f;
  float halfHeight = 1.0f;
  bool normals = true;
  bool textureCoordinates = true;
};

// A quad in its xy-plane, right-handed, counter-clockwise seen from +z,
// normals along +z and V up, as model files are authored.
aiMesh* Quad(const QuadOptions& options = {});
// One triangle through the three points, without normals or texture coordinates.
aiMesh* Triangle(aiVector3D a, aiVector3D b, aiVector3D c);

// A scene owning the meshes, with one material (diffuse colour set, no
// ambient). The root holds `rootMeshes`; when `childMeshes` is not empty the
// root has one child holding them. Node matrices are translations.
aiScene* MakeScene(std::vector<aiMesh*> rootMeshes, std::vector<aiMesh*> childMeshes, aiVector3D rootTranslation,
                   aiVector3D childTranslation);

// Writes the scene (and deletes it); false when the exporter refuses.
bool WriteModel(aiScene* scene, const std::string& path);

}  // namespace model_files

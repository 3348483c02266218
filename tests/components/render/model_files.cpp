/*
 * Builds small assimp meshes and scenes in memory and writes them to disk with assimp's exporter
 * in its "assbin" format. Quad and Triangle allocate a mesh and its arrays with new. MakeScene
 * takes those meshes, gives the scene one grey diffuse material and hangs the meshes on a root
 * node, plus one child node when child meshes are given, by their index in the scene's mesh array.
 * WriteModel takes the scene, so each mesh passes from its builder to the scene and the scene to
 * WriteModel, which deletes it after export.
 */
#include "tests/components/render/model_files.h"

#include <assimp/Exporter.hpp>
#include <assimp/material.h>

#include <memory>

namespace model_files {

namespace {

// Reads the indices three at a time, so a size that is not a multiple of three loses its
// remainder: seven indices give two faces, and the seventh is ignored. Each face gets its own
// array of three.
void SetTriangles(aiMesh* mesh, std::vector<unsigned> indices) {
  mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
  mesh->mNumFaces = static_cast<unsigned>(indices.size() / 3);
  mesh->mFaces = new aiFace[mesh->mNumFaces];
  for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
    mesh->mFaces[f].mNumIndices = 3;
    mesh->mFaces[f].mIndices = new unsigned[3]{indices[3 * f], indices[3 * f + 1], indices[3 * f + 2]};
  }
}

}  // namespace

// The corners run counter-clockwise from (-w, -h), so both faces {0, 1, 2} and {0, 2, 3} wind
// counter-clockwise seen from +z. With halfWidth 2 and halfHeight 1 the quad spans x from -2 to 2
// and y from -1 to 1.
aiMesh* Quad(const QuadOptions& options) {
  auto* mesh = new aiMesh();
  const float w = options.halfWidth;
  const float h = options.halfHeight;
  mesh->mNumVertices = 4;
  mesh->mVertices = new aiVector3D[4]{{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
  if (options.normals) mesh->mNormals = new aiVector3D[4]{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  if (options.textureCoordinates) {
    // Corner 0 gets (0, 0) and corner 2 gets (1, 1), so V grows with y.
    mesh->mTextureCoords[0] = new aiVector3D[4]{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // Two components mark the third coordinate of each texture vector as unused.
    mesh->mNumUVComponents[0] = 2;
  }
  SetTriangles(mesh, {0, 1, 2, 0, 2, 3});
  return mesh;
}

// The points' order is the winding of the one face.
aiMesh* Triangle(aiVector3D a, aiVector3D b, aiVector3D c) {
  auto* mesh = new aiMesh();
  mesh->mNumVertices = 3;
  mesh->mVertices = new aiVector3D[3]{a, b, c};
  SetTriangles(mesh, {0, 1, 2});
  return mesh;
}

aiScene* MakeScene(std::vector<aiMesh*> rootMeshes, std::vector<aiMesh*> childMeshes, aiVector3D rootTranslation,
                   aiVector3D childTranslation) {
  auto* scene = new aiScene();
  // Root meshes come first and child meshes after them. With two root meshes and one child mesh,
  // the root holds indices {0, 1} and the child holds {2}.
  std::vector<aiMesh*> meshes = rootMeshes;
  meshes.insert(meshes.end(), childMeshes.begin(), childMeshes.end());
  scene->mNumMeshes = static_cast<unsigned>(meshes.size());
  scene->mMeshes = new aiMesh*[meshes.size()];
  for (std::size_t i = 0; i < meshes.size(); ++i) scene->mMeshes[i] = meshes[i];

  auto* material = new aiMaterial();
  const aiColor3D diffuse(0.5f, 0.5f, 0.5f);
  material->AddProperty(&diffuse, 1, AI_MATKEY_COLOR_DIFFUSE);
  scene->mNumMaterials = 1;
  scene->mMaterials = new aiMaterial*[1]{material};

  // Returns a new array of `count` consecutive indices starting at `first`, which the node then
  // holds.
  auto indexList = [](unsigned first, std::size_t count) {
    auto* indices = new unsigned[count];
    for (std::size_t i = 0; i < count; ++i) indices[i] = first + static_cast<unsigned>(i);
    return indices;
  };
  scene->mRootNode = new aiNode("root");
  aiMatrix4x4::Translation(rootTranslation, scene->mRootNode->mTransformation);
  scene->mRootNode->mNumMeshes = static_cast<unsigned>(rootMeshes.size());
  scene->mRootNode->mMeshes = indexList(0, rootMeshes.size());
  // Without child meshes the root keeps no children at all, and the child translation is unused.
  if (!childMeshes.empty()) {
    auto* child = new aiNode("child");
    aiMatrix4x4::Translation(childTranslation, child->mTransformation);
    child->mNumMeshes = static_cast<unsigned>(childMeshes.size());
    child->mMeshes = indexList(static_cast<unsigned>(rootMeshes.size()), childMeshes.size());
    // The child points back to the root, so a walk up from the child reaches it.
    child->mParent = scene->mRootNode;
    scene->mRootNode->mNumChildren = 1;
    scene->mRootNode->mChildren = new aiNode*[1]{child};
  }
  return scene;
}

bool WriteModel(aiScene* scene, const std::string& path) {
  // The unique_ptr takes the scene before exporting, so it is deleted on every return, a failed
  // export included.
  std::unique_ptr<aiScene> owned(scene);
  Assimp::Exporter exporter;
  return exporter.Export(owned.get(), "assbin", path) == aiReturn_SUCCESS;
}

}  // namespace model_files

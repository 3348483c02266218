/*
 * Turns assimp scenes into the engine's mesh data and scene nodes, and loads model files through
 * the shared cache. ImportModelFile gets the scene from ModelImportCache, passes the check's notes
 * on and reports a refusal through ReportNotImported. For each mesh, ImportVertices widens an
 * Extent that AutomaticRadius later reduces to one radius. NodeMatrix moves assimp's column layout
 * into the scene graph's row-vector layout, and the inverse helpers drop the translation first.
 */
#include "components/render/model_import.h"

#include <assimp/material.h>
#include <assimp/mesh.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "components/render/model_import_cache.h"
#include "engine/content_notice.h"
#include "engine/report_error.h"
#include "nodes/scene_node.h"

using namespace DirectX;

namespace model_import {

void ReportNotImported(const std::string& file, const std::string& why) {
  // Every actor that names a broken model meets it; its author hears of it once.
  const std::string message = "Model \"" + file + "\" not imported: " + why;
  if (FirstContentNotice(message)) ReportError(message);
}

std::shared_ptr<const aiScene> ImportModelFile(const std::string& file, unsigned flags) {
  std::string why;
  std::vector<std::string> notes;
  std::shared_ptr<const aiScene> model = ModelImportCache::Import(file, flags, &why, &notes);
  // Notes come before the null test because the check can pass and fill notes while assimp still
  // fails to read the file; then both the notes and the failure are told.
  for (const std::string& note : notes) ContentNotice("Model \"" + file + "\": " + note);
  if (model == nullptr) {
    ReportNotImported(file, why);
  } else if (model->mNumMeshes == 0) {
    // A scene with no meshes is still returned, not null, so the caller gets a model that draws
    // nothing.
    ContentNotice("Model \"" + file + "\" holds no mesh: nothing of it is drawn");
  }
  return model;
}

namespace {

XMFLOAT3 ToFloat3(const aiVector3D& vector) { return XMFLOAT3(vector.x, vector.y, vector.z); }

XMFLOAT4 ReadColor(const aiMaterial* material, const char* key, unsigned type, unsigned index) {
  aiColor4D color(0.0f, 0.0f, 0.0f, 0.0f);
  // The return value is not looked at: a missing key leaves the colour at zero, and alpha is set
  // to 1 below either way, giving (0, 0, 0, 1).
  aiGetMaterialColor(material, key, type, index, &color);
  return XMFLOAT4(color.r, color.g, color.b, 1.0f);
}

}  // namespace

Extent::Extent() : largest(FLT_MIN, FLT_MIN, FLT_MIN), smallest(FLT_MAX, FLT_MAX, FLT_MAX) {}

void Extent::Include(const XMFLOAT3& position) {
  largest.x = std::max(largest.x, position.x);
  largest.y = std::max(largest.y, position.y);
  largest.z = std::max(largest.z, position.z);
  smallest.x = std::min(smallest.x, position.x);
  smallest.y = std::min(smallest.y, position.y);
  smallest.z = std::min(smallest.z, position.z);
}

std::vector<Vertex> ImportVertices(const aiMesh& mesh, Extent& extent) {
  std::vector<Vertex> vertices;
  vertices.reserve(mesh.mNumVertices);
  // Only texture-coordinate set 0 is read, and only its x and y.
  const aiVector3D* texCoords = mesh.HasTextureCoords(0) ? mesh.mTextureCoords[0] : nullptr;
  for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
    Vertex& vertex = vertices.emplace_back();
    vertex.color = kVertexColor;
    vertex.pos = ToFloat3(mesh.mVertices[i]);
    // The tangent step makes tangents only for meshes with normals and texture
    // coordinates: what a mesh lacks stays the zero vector.
    if (mesh.mNormals != nullptr) vertex.normal = ToFloat3(mesh.mNormals[i]);
    if (mesh.mTangents != nullptr) vertex.tangent = ToFloat3(mesh.mTangents[i]);
    if (texCoords != nullptr) vertex.texCoord = XMFLOAT2(texCoords[i].x, texCoords[i].y);
    // An Extent passed to several calls grows to cover all of their meshes.
    extent.Include(vertex.pos);
  }
  return vertices;
}

std::vector<DWORD> ImportIndices(const aiMesh& mesh) {
  std::vector<DWORD> indices;
  // Three per face is only the reservation; each face is copied whole, so the vector holds the sum
  // of every face's mNumIndices.
  indices.reserve(std::size_t(mesh.mNumFaces) * 3);
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    const aiFace& face = mesh.mFaces[f];
    indices.insert(indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
  }
  return indices;
}

MeshMaterial ReadMaterialColors(const aiMaterial* material) {
  MeshMaterial colors;
  const XMFLOAT4 black(0.0f, 0.0f, 0.0f, 1.0f);
  colors.ambient = colors.diffuse = colors.specular = black;
  if (material == nullptr) return colors;
  colors.diffuse = ReadColor(material, AI_MATKEY_COLOR_DIFFUSE);
  colors.ambient = ReadColor(material, AI_MATKEY_COLOR_AMBIENT);
  colors.specular = ReadColor(material, AI_MATKEY_COLOR_SPECULAR);
  return colors;
}

MeshMaterial BlackMaterial() {
  MeshMaterial colors;
  const XMFLOAT4 black(0.0f, 0.0f, 0.0f, 1.0f);
  colors.ambient = colors.diffuse = colors.specular = black;
  return colors;
}

XMMATRIX NodeMatrix(const aiNode& node) {
  // assimp keeps the translation in the fourth column; the scene graph multiplies row vectors.
  const aiMatrix4x4& m = node.mTransformation;
  return XMMatrixTranspose(XMMatrixSet(m.a1, m.a2, m.a3, m.a4, m.b1, m.b2, m.b3, m.b4, m.c1, m.c2, m.c3, m.c4, m.d1,
                                       m.d2, m.d3, m.d4));
}

void AttachNodeTree(const aiNode& node, const aiScene& scene, const std::shared_ptr<SceneNode>& parent,
                    const MakeMeshNode& makeMesh) {
  const XMMATRIX matrix = NodeMatrix(node);
  for (unsigned i = 0; i < node.mNumMeshes; ++i) {
    const unsigned meshIndex = node.mMeshes[i];
    if (meshIndex >= scene.mNumMeshes) continue;
    parent->VAttachChild(makeMesh(scene.mMeshes[meshIndex], matrix));
  }
  for (unsigned i = 0; i < node.mNumChildren; ++i) {
    // Each child's subtree hangs under a new plain node given this node's matrix; the child's own
    // meshes then get the child's matrix one recursion level down.
    auto plain = std::make_shared<SceneNode>(nullptr, RenderPass_Actor, matrix, XMMatrixIdentity(), true);
    parent->VAttachChild(plain);
    AttachNodeTree(*node.mChildren[i], scene, plain, makeMesh);
  }
}

float AutomaticRadius(const Extent& extent, float largestScale) {
  // For example, largest (2, FLT_MIN, 3) and smallest (-4, -1, 0) give reach (4, 1, 3) and length
  // about 5.10, so largestScale 2 gives about 10.2.
  const XMVECTOR reach = XMVectorSet(std::max(std::fabs(extent.largest.x), std::fabs(extent.smallest.x)),
                                     std::max(std::fabs(extent.largest.y), std::fabs(extent.smallest.y)),
                                     std::max(std::fabs(extent.largest.z), std::fabs(extent.smallest.z)), 0.0f);
  return XMVectorGetX(XMVector3Length(reach)) * largestScale;
}

XMMATRIX InverseNoTranslation(FXMMATRIX matrix) {
  XMMATRIX rotationAndScale = matrix;
  // With row vectors the translation sits in the fourth row, so setting that row to (0, 0, 0, 1)
  // leaves only rotation and scale to invert.
  rotationAndScale.r[3] = XMVectorSet(0.0f, 0.0f, 0.0f, 1.0f);
  return XMMatrixInverse(nullptr, rotationAndScale);
}

XMMATRIX InverseTranspose(FXMMATRIX matrix) { return XMMatrixTranspose(InverseNoTranslation(matrix)); }

}  // namespace model_import

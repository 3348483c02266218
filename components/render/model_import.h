#pragma once
// The conversions the mesh render components share when they turn an imported
// model into mesh data: vertices with their extent, triangle indices, material
// colours, node matrices and the automatic radius.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/mesh_material.h"
#include "graphics/vertex.h"
#include "platform/com/hresult.h"
#include "platform/math/directx_math.h"

struct aiMaterial;
struct aiMesh;
struct aiNode;
struct aiScene;
class SceneNode;

namespace model_import {

// The largest and smallest position value on each axis. The largest starts at
// FLT_MIN, the smallest positive float, so an axis whose values are all at or
// below zero keeps FLT_MIN as its largest value.
struct Extent {
  DirectX::XMFLOAT3 largest;
  DirectX::XMFLOAT3 smallest;
  Extent();
  void Include(const DirectX::XMFLOAT3& position);
};

// The colour every imported vertex carries.
constexpr DirectX::XMFLOAT4 kVertexColor{0.7f, 0.1f, 0.6f, 1.0f};

// One Vertex per model vertex: position, normal and tangent (zero where the
// mesh has none), texture coordinates from set 0 or (0, 0). Widens `extent`.
std::vector<Vertex> ImportVertices(const aiMesh& mesh, Extent& extent);
// The indices of every face, face after face, as stored.
std::vector<DWORD> ImportIndices(const aiMesh& mesh);
// Diffuse, ambient and specular from "$clr.diffuse", "$clr.ambient" and
// "$clr.specular", each (r, g, b, 1) and black when the key is missing. The
// fourth colour keeps its default.
MeshMaterial ReadMaterialColors(const aiMaterial* material);
// Ambient, diffuse and specular (0, 0, 0, 1): the material of unlit meshes.
MeshMaterial BlackMaterial();
// The model node's matrix with the translation in the fourth row.
DirectX::XMMATRIX NodeMatrix(const aiNode& node);
// The import walk the mesh components share: under `parent`, one drawing node
// per mesh of `node` (made by `makeMesh` with the node's matrix; mesh indices
// the scene does not have are skipped), then one plain node carrying the
// node's matrix per child, with that child's tree below it.
using MakeMeshNode = std::function<std::shared_ptr<SceneNode>(const aiMesh* mesh, DirectX::FXMMATRIX matrix)>;
void AttachNodeTree(const aiNode& node, const aiScene& scene, const std::shared_ptr<SceneNode>& parent,
                    const MakeMeshNode& makeMesh);
// The length of (larger |value| on x, on y, on z), times the scale factor.
float AutomaticRadius(const Extent& extent, float largestScale);
// Tells the content's author that `file` was not imported and why, through the
// engine's error report, once per run (the program goes on without the model).
void ReportNotImported(const std::string& file, const std::string& why);
// A model file as the components that name one load it: checked
// (ModelFileCheck) and imported with `flags` once, then shared (ModelImportCache).
// A file refused or not imported is reported as above and gives null; what
// the check lets through but will not draw as written, and a model with no
// mesh, are said once on standard error.
std::shared_ptr<const aiScene> ImportModelFile(const std::string& file, unsigned flags);
// The inverse of the matrix once its fourth row is (0, 0, 0, 1), and its transpose.
DirectX::XMMATRIX InverseNoTranslation(DirectX::FXMMATRIX matrix);
DirectX::XMMATRIX InverseTranspose(DirectX::FXMMATRIX matrix);

}  // namespace model_import

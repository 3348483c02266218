// The conversions of the import walk on meshes and materials built in memory:
// vertices without normals, tangents or texture coordinates, the extent and
// the automatic radius, and the material colours.
#include "components/render/model_import.h"

#include <assimp/material.h>
#include <assimp/mesh.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

using namespace DirectX;

// Positions only, one triangle per three of them.
void FillPositions(aiMesh& mesh, std::initializer_list<aiVector3D> positions) {
  // Fills a mesh whose faces use the vertices in order, three to a face. A count that is not a
  // multiple of three leaves the last one or two vertices without a face.
  mesh.mNumVertices = static_cast<unsigned>(positions.size());
  mesh.mVertices = new aiVector3D[positions.size()];
  std::copy(positions.begin(), positions.end(), mesh.mVertices);
  mesh.mNumFaces = mesh.mNumVertices / 3;
  mesh.mFaces = new aiFace[mesh.mNumFaces];
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    mesh.mFaces[f].mNumIndices = 3;
    // Each face lists its three vertices in reverse. For one triangle the indices are {2, 1, 0},
    // which ImportIndices returns unchanged further down.
    mesh.mFaces[f].mIndices = new unsigned[3]{3 * f + 2, 3 * f + 1, 3 * f};
  }
}

TEST(ModelImportTest, AMeshWithPositionsOnlyGivesZeroNormalsTangentsAndTextureCoordinates) {
  aiMesh mesh;
  FillPositions(mesh, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  model_import::Extent extent;
  const std::vector<Vertex> vertices = model_import::ImportVertices(mesh, extent);
  ASSERT_EQ(vertices.size(), 3u);
  for (const Vertex& vertex : vertices) {
    EXPECT_EQ(vertex.normal.x, 0.0f);
    EXPECT_EQ(vertex.normal.y, 0.0f);
    EXPECT_EQ(vertex.normal.z, 0.0f);
    EXPECT_EQ(vertex.tangent.x, 0.0f);
    EXPECT_EQ(vertex.tangent.z, 0.0f);
    EXPECT_EQ(vertex.texCoord.x, 0.0f);
    EXPECT_EQ(vertex.texCoord.y, 0.0f);
    // A mesh without vertex colours gives every vertex the same opaque colour, with w at 1.
    EXPECT_FLOAT_EQ(vertex.color.x, 0.7f);
    EXPECT_FLOAT_EQ(vertex.color.y, 0.1f);
    EXPECT_FLOAT_EQ(vertex.color.z, 0.6f);
    EXPECT_FLOAT_EQ(vertex.color.w, 1.0f);
  }
  // Positions are copied as they are: the middle vertex (4, 5, 6) keeps y 5.
  EXPECT_EQ(vertices[1].pos.y, 5.0f);
  EXPECT_EQ(model_import::ImportIndices(mesh), (std::vector<DWORD>{2, 1, 0}));
}

TEST(ModelImportTest, NormalsTangentsAndTheFirstTextureCoordinateSetAreCopied) {
  aiMesh mesh;
  FillPositions(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh.mNormals = new aiVector3D[3]{{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  mesh.mTangents = new aiVector3D[3]{{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
  mesh.mBitangents = new aiVector3D[3]{{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
  // Only the first two components of each texture vector are read, as u and v.
  mesh.mTextureCoords[0] = new aiVector3D[3]{{0.25f, 0.5f, 0}, {0.75f, 0.5f, 0}, {0.25f, 1.0f, 0}};
  mesh.mNumUVComponents[0] = 2;
  model_import::Extent extent;
  const std::vector<Vertex> vertices = model_import::ImportVertices(mesh, extent);
  EXPECT_EQ(vertices[0].normal.z, -1.0f);
  EXPECT_EQ(vertices[2].tangent.x, 1.0f);
  EXPECT_EQ(vertices[1].texCoord.x, 0.75f);
  EXPECT_EQ(vertices[2].texCoord.y, 1.0f);
}

TEST(ModelImportTest, TheAutomaticRadiusReachesTheFarthestValueOnEachAxis) {
  // x between -2 and -1, y between 0 and 3, z at 0: r = (2, 3, FLT_MIN).
  aiMesh mesh;
  FillPositions(mesh, {{-2, 0, 0}, {-1, 3, 0}, {-1.5f, 1, 0}});
  model_import::Extent extent;
  model_import::ImportVertices(mesh, extent);
  // The largest value starts at FLT_MIN, the smallest positive float, so x values that are all
  // negative leave it there. Likewise z values of 0 all lie below it and never raise it, while
  // they still lower the smallest to 0.
  EXPECT_EQ(extent.largest.x, FLT_MIN);
  EXPECT_EQ(extent.smallest.x, -2.0f);
  EXPECT_EQ(extent.largest.y, 3.0f);
  EXPECT_EQ(extent.largest.z, FLT_MIN);
  EXPECT_EQ(extent.smallest.z, 0.0f);
  // The actor's scale (1, 2, 1): twice the length of r.
  EXPECT_NEAR(model_import::AutomaticRadius(extent, 2.0f), 2.0f * std::sqrt(13.0f), 1e-5f);
  // 2 × 3.6056 = 7.2111, which lies within 0.005 of 7.21.
  EXPECT_NEAR(model_import::AutomaticRadius(extent, 2.0f), 7.21f, 0.005f);
}

TEST(ModelImportTest, MaterialColoursAreOpaqueAndBlackWhereTheKeyIsMissing) {
  aiMaterial material;
  const aiColor3D diffuse(0.5f, 0.25f, 1.0f);
  material.AddProperty(&diffuse, 1, AI_MATKEY_COLOR_DIFFUSE);
  const aiColor4D specular(0.1f, 0.2f, 0.3f, 0.4f);
  material.AddProperty(&specular, 1, AI_MATKEY_COLOR_SPECULAR);

  const MeshMaterial colors = model_import::ReadMaterialColors(&material);
  EXPECT_EQ(colors.ambient.x, 0.0f);
  EXPECT_EQ(colors.ambient.y, 0.0f);
  EXPECT_EQ(colors.ambient.z, 0.0f);
  // The ambient key was never set, so ambient comes out black with alpha 1.
  EXPECT_EQ(colors.ambient.w, 1.0f);
  EXPECT_FLOAT_EQ(colors.diffuse.x, 0.5f);
  EXPECT_FLOAT_EQ(colors.diffuse.y, 0.25f);
  EXPECT_FLOAT_EQ(colors.diffuse.z, 1.0f);
  EXPECT_FLOAT_EQ(colors.diffuse.w, 1.0f);
  EXPECT_FLOAT_EQ(colors.specular.z, 0.3f);
  // The specular alpha of 0.4 is replaced by 1, so every colour read is opaque whatever alpha the
  // material gives.
  EXPECT_FLOAT_EQ(colors.specular.w, 1.0f);

  const MeshMaterial black = model_import::BlackMaterial();
  for (const XMFLOAT4& color : {black.ambient, black.diffuse, black.specular}) {
    EXPECT_EQ(color.x, 0.0f);
    EXPECT_EQ(color.y, 0.0f);
    EXPECT_EQ(color.z, 0.0f);
    EXPECT_EQ(color.w, 1.0f);
  }
}

TEST(ModelImportTest, NodeMatricesCarryTheTranslationInTheFourthRow) {
  aiNode node;
  aiMatrix4x4::Translation(aiVector3D(1, 2, 3), node.mTransformation);
  XMFLOAT4X4 matrix;
  XMStoreFloat4x4(&matrix, model_import::NodeMatrix(node));
  // aiMatrix4x4::Translation puts the offset in the fourth column. After conversion it is in the
  // fourth row and _14 is 0, so the matrix comes out transposed, fitting DirectXMath's row
  // vectors.
  EXPECT_EQ(matrix._41, 1.0f);
  EXPECT_EQ(matrix._42, 2.0f);
  EXPECT_EQ(matrix._43, 3.0f);
  EXPECT_EQ(matrix._14, 0.0f);

  // The helpers ignore the translation.
  const XMMATRIX scaledAndMoved = XMMatrixScaling(2, 4, 8) * XMMatrixTranslation(5, 6, 7);
  XMFLOAT4X4 inverse;
  XMStoreFloat4x4(&inverse, model_import::InverseNoTranslation(scaledAndMoved));
  // The inverse of scaling (2, 4, 8) is (0.5, 0.25, 0.125). The translation (5, 6, 7) is dropped,
  // so _41 stays 0.
  EXPECT_FLOAT_EQ(inverse._11, 0.5f);
  EXPECT_FLOAT_EQ(inverse._33, 0.125f);
  EXPECT_EQ(inverse._41, 0.0f);
  const XMMATRIX turned = XMMatrixRotationZ(0.5f) * XMMatrixTranslation(1, 1, 1);
  XMFLOAT4X4 transposed;
  XMStoreFloat4x4(&transposed, model_import::InverseTranspose(turned));
  // A rotation's inverse transpose is the rotation itself. For XMMatrixRotationZ(a), _12 is sin a,
  // so with the translation ignored the result equals the bare rotation.
  EXPECT_NEAR(transposed._12, std::sin(0.5f), 1e-6f);
}

}  // namespace

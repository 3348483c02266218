// Vertex records and the CPU-side mesh: defaults, texture lists by type, and
// copies and moves.
#include "graphics/mesh_data.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/graphics/gpu_test_support.h"

namespace {

using gpu_test::GpuTest;

// Exact comparison holds because every expected value is exactly representable as a float.
void ExpectFloat4(const DirectX::XMFLOAT4& v, float x, float y, float z, float w) {
  EXPECT_EQ(v.x, x);
  EXPECT_EQ(v.y, y);
  EXPECT_EQ(v.z, z);
  EXPECT_EQ(v.w, w);
}

class MeshDataTest : public GpuTest {
 protected:
  // Each call makes a new 1x1 colour texture; colour textures have no path, so two calls give two
  // distinct views.
  MaterialTexture Typed(int type) { return MaterialTexture(device, &NoTextureColor, type, 0); }
};

// A plain test: vertices need no device.
TEST(VertexTest, DefaultIsOpaqueBlackAndElevenFloatsAreTransparent) {
  const Vertex plain;
  ExpectFloat4(plain.color, 0, 0, 0, 1);
  EXPECT_EQ(plain.pos.x, 0.0f);
  EXPECT_EQ(plain.tangent.z, 0.0f);

  // The eleven floats are position, normal and tangent (three each), then the two texture
  // coordinates; this constructor leaves the colour all zero, alpha included.
  const Vertex built(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
  ExpectFloat4(built.color, 0, 0, 0, 0);
  EXPECT_EQ(built.pos.x, 1.0f);
  EXPECT_EQ(built.pos.z, 3.0f);
  EXPECT_EQ(built.normal.x, 4.0f);
  EXPECT_EQ(built.normal.z, 6.0f);
  EXPECT_EQ(built.tangent.x, 7.0f);
  EXPECT_EQ(built.tangent.z, 9.0f);
  EXPECT_EQ(built.texCoord.x, 10.0f);
  EXPECT_EQ(built.texCoord.y, 11.0f);
}

TEST(MeshDataDefaultsTest, DefaultMeshIsEmptyWithWhiteMaterial) {
  MeshData mesh;
  EXPECT_TRUE(mesh.GetVertices().empty());
  EXPECT_TRUE(mesh.GetIndices().empty());
  EXPECT_TRUE(mesh.GetTextures().empty());
  // The loop covers every type value from 0 to TextureType_Other, relying on TextureType_Other
  // being the highest.
  for (int type = 0; type <= TextureType_Other; ++type) {
    EXPECT_EQ(mesh.FindTextures(type), nullptr) << type;
    EXPECT_FALSE(mesh.HasTextures(type)) << type;
  }
  ExpectFloat4(mesh.GetMaterial().ambient, 1, 1, 1, 1);
  ExpectFloat4(mesh.GetMaterial().diffuse, 1, 1, 1, 1);
  ExpectFloat4(mesh.GetMaterial().specular, 1, 1, 1, 1);
  ExpectFloat4(mesh.GetMaterial().fourthColor, 1, 1, 1, 1);
}

TEST_F(MeshDataTest, TexturesGoToTheListOfTheirTypeInTheOrderAdded) {
  MeshData mesh;
  const MaterialTexture first = Typed(TextureType_Diffuse);
  const MaterialTexture second = Typed(TextureType_Diffuse);
  mesh.AddTexture(TextureType_Diffuse, first);
  mesh.AddTexture(TextureType_Diffuse, second);
  mesh.AddTexture(TextureType_Specular, Typed(TextureType_Specular));

  // GetTextures() counts type lists, not textures: two diffuse and one specular make 2.
  EXPECT_EQ(mesh.GetTextures().size(), 2u);
  ASSERT_NE(mesh.FindTextures(TextureType_Diffuse), nullptr);
  EXPECT_EQ(mesh.FindTextures(TextureType_Diffuse)->size(), 2u);
  EXPECT_EQ(mesh.GetTextures(TextureType_Specular).size(), 1u);
  EXPECT_EQ(mesh.GetFirstTexture(TextureType_Diffuse).GetTextureResourceView(), first.GetTextureResourceView());
  EXPECT_NE(first.GetTextureResourceView(), second.GetTextureResourceView());
  EXPECT_TRUE(mesh.HasTextures(TextureType_Specular));
  // FindTextures returns null for an absent type, whereas GetTextures(type) and GetFirstTexture
  // throw.
  EXPECT_EQ(mesh.FindTextures(TextureType_Normals), nullptr);
}

TEST(MeshDataDefaultsTest, AbsentTypeThrowsOutOfRange) {
  MeshData mesh;
  // Both accessors throw std::out_of_range for a type with no list, so callers check HasTextures
  // or use FindTextures first.
  EXPECT_THROW(mesh.GetFirstTexture(TextureType_Diffuse), std::out_of_range);
  EXPECT_THROW(mesh.GetTextures(TextureType_Height), std::out_of_range);
}

TEST_F(MeshDataTest, BuiltFromPartsAndCopiedIndependently) {
  MeshTextureMap textures;
  textures[TextureType_Diffuse].push_back(Typed(TextureType_Diffuse));
  MeshMaterial material;
  material.diffuse = DirectX::XMFLOAT4(0.5f, 0.25f, 0.125f, 1.0f);
  MeshData mesh({Vertex(), Vertex()}, {0, 1, 0}, textures, material);
  EXPECT_EQ(mesh.GetVertices().size(), 2u);
  EXPECT_EQ(mesh.GetIndices().size(), 3u);
  EXPECT_EQ(mesh.GetTextures().size(), 1u);
  ExpectFloat4(mesh.GetMaterial().diffuse, 0.5f, 0.25f, 0.125f, 1.0f);

  // The copy owns its own vectors and map, so clearing its vertices and adding a type leave the
  // original unchanged.
  MeshData copy = mesh;
  copy.GetVertices().clear();
  copy.AddTexture(TextureType_Specular, Typed(TextureType_Specular));
  EXPECT_EQ(mesh.GetVertices().size(), 2u);
  EXPECT_EQ(mesh.GetTextures().size(), 1u);

  MeshData moved;
  // After the move, the target holds everything that was built from parts, including the material
  // colours.
  moved = std::move(mesh);
  EXPECT_EQ(moved.GetVertices().size(), 2u);
  EXPECT_EQ(moved.GetIndices().size(), 3u);
  ExpectFloat4(moved.GetMaterial().diffuse, 0.5f, 0.25f, 0.125f, 1.0f);
}

TEST_F(MeshDataTest, AssigningToItselfChangesNothing) {
  MeshData mesh;
  mesh.SetVertices({Vertex(), Vertex(), Vertex()});
  mesh.SetIndices({0, 1, 2});
  mesh.AddTexture(TextureType_Diffuse, Typed(TextureType_Diffuse));
  MeshData& same = mesh;
  // Both self copy-assignment and self move-assignment must leave vertices, indices and textures
  // exactly as they were.
  mesh = same;
  mesh = std::move(same);
  EXPECT_EQ(mesh.GetVertices().size(), 3u);
  EXPECT_EQ(mesh.GetIndices().size(), 3u);
  EXPECT_EQ(mesh.GetTextures().size(), 1u);
}

}  // namespace

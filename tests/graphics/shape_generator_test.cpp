// Generated shapes: vertex and index counts, where the vertices lie and how the
// triangles are wound.
#include "graphics/shape_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

float Length(const DirectX::XMFLOAT3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

void ExpectFloat3(const DirectX::XMFLOAT3& v, float x, float y, float z, float tolerance = 1e-5f) {
  EXPECT_NEAR(v.x, x, tolerance);
  EXPECT_NEAR(v.y, y, tolerance);
  EXPECT_NEAR(v.z, z, tolerance);
}

// first + count must not exceed indices.size().
std::vector<DWORD> Slice(const std::vector<DWORD>& indices, std::size_t first, std::size_t count) {
  return std::vector<DWORD>(indices.begin() + first, indices.begin() + first + count);
}

// ASSERT_LT returns from this helper at the first out-of-range index, and the calling test goes
// on.
void ExpectIndicesInRange(MeshData& mesh) {
  for (DWORD index : mesh.GetIndices()) ASSERT_LT(index, mesh.GetVertices().size());
}

TEST(ShapeGeneratorTest, SkySphereHasItsCountsPolesAndOutwardNormals) {
  MeshData mesh;
  // The vertex count is 2 poles plus (stacks - 1) rings of (slices + 1) vertices, 2 + 29 * 31 =
  // 901; the index count is two pole fans of 30 * 3 plus (stacks - 2) * slices * 6 = 5040 middle
  // indices, giving 5220.
  ShapeGenerator().MakeUvSphere(1000.0f, 30, 30, mesh);
  ASSERT_EQ(mesh.GetVertices().size(), 901u);
  EXPECT_EQ(mesh.GetIndices().size(), 5220u);
  ExpectIndicesInRange(mesh);
  ExpectFloat3(mesh.GetVertices().front().pos, 0, 1000, 0);
  ExpectFloat3(mesh.GetVertices().back().pos, 0, -1000, 0);
  // The pole vertices have color.w 0, while every ring vertex checked below has color.w 1.
  EXPECT_EQ(mesh.GetVertices().front().color.w, 0.0f);  // the poles use the eleven-float form
  for (std::size_t i = 1; i + 1 < mesh.GetVertices().size(); ++i) {
    const Vertex& v = mesh.GetVertices()[i];
    EXPECT_NEAR(Length(v.normal), 1.0f, 1e-5f) << i;
    EXPECT_NEAR(Length(v.pos), 1000.0f, 1e-2f) << i;
    // Pointing away from the centre: along the position.
    const float along = v.normal.x * v.pos.x + v.normal.y * v.pos.y + v.normal.z * v.pos.z;
    // The dot product of a unit normal with a position of length 1000 reaches 1000 only when the
    // two point the same way, away from the centre.
    EXPECT_NEAR(along, 1000.0f, 1e-2f) << i;
    EXPECT_EQ(v.color.w, 1.0f) << i;
  }
}

// Two stacks leave one ring of slices + 1 = 5 vertices (1 to 5) between the north pole 0 and the
// south pole 6.
TEST(ShapeGeneratorTest, SphereOfFourSlicesAndTwoStacksHasOneRing) {
  MeshData mesh;
  ShapeGenerator().MakeUvSphere(1.0f, 4, 2, mesh);
  ASSERT_EQ(mesh.GetVertices().size(), 7u);
  const std::vector<DWORD>& indices = mesh.GetIndices();
  ASSERT_EQ(indices.size(), 24u);
  EXPECT_EQ(Slice(indices, 0, 12), (std::vector<DWORD>{0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 5, 4}));
  // The north fan is wound (pole, i + 1, i) and the south fan (pole, i, i + 1), so both caps face
  // outward.
  EXPECT_EQ(Slice(indices, 12, 12), (std::vector<DWORD>{6, 1, 2, 6, 2, 3, 6, 3, 4, 6, 4, 5}));
  // The ring's first and last vertex share a place, with u 0 and 1.
  ExpectFloat3(mesh.GetVertices()[1].pos, mesh.GetVertices()[5].pos.x, mesh.GetVertices()[5].pos.y,
               mesh.GetVertices()[5].pos.z);
  EXPECT_EQ(mesh.GetVertices()[1].texCoord.x, 0.0f);
  EXPECT_NEAR(mesh.GetVertices()[5].texCoord.x, 1.0f, 1e-6f);
  // v is 0.5 because the single ring lies one stack of two below the north pole.
  EXPECT_NEAR(mesh.GetVertices()[1].texCoord.y, 0.5f, 1e-6f);
}

TEST(ShapeGeneratorTest, BoxCornersAndFirstTriangle) {
  MeshData mesh;
  // The sizes are full extents, so the corners sit at plus or minus 1, 2 and 3; each of the 6
  // faces has 4 vertices of its own (24 in all) and 2 triangles (36 indices).
  ShapeGenerator().MakeBox(2.0f, 4.0f, 6.0f, mesh);
  ASSERT_EQ(mesh.GetVertices().size(), 24u);
  ASSERT_EQ(mesh.GetIndices().size(), 36u);
  for (const Vertex& v : mesh.GetVertices()) {
    EXPECT_EQ(std::fabs(v.pos.x), 1.0f);
    EXPECT_EQ(std::fabs(v.pos.y), 2.0f);
    EXPECT_EQ(std::fabs(v.pos.z), 3.0f);
    EXPECT_EQ(Length(v.normal), 1.0f);
  }
  EXPECT_EQ(Slice(mesh.GetIndices(), 0, 6), (std::vector<DWORD>{0, 1, 2, 0, 2, 3}));
  // The last face uses vertices 20 to 23 with the first face's pattern, so face f uses vertices 4f
  // to 4f + 3.
  EXPECT_EQ(Slice(mesh.GetIndices(), 30, 6), (std::vector<DWORD>{20, 21, 22, 20, 22, 23}));
  ExpectFloat3(mesh.GetVertices()[0].pos, -1, -2, -3);
  ExpectFloat3(mesh.GetVertices()[2].pos, 1, 2, -3);
  ExpectFloat3(mesh.GetVertices()[0].normal, 0, 0, -1);
  // Seen from the front (looking along +z), the front face's first triangle turns clockwise.
  const auto& p = mesh.GetVertices();
  // This is the z of the 2D edge cross product. With p0 (-1, -2), p1 (-1, 2) and p2 (1, 2) it is 0
  // * 4 - 4 * 2 = -8, so the winding is clockwise in an x-right, y-up view.
  const float cross =
      (p[1].pos.x - p[0].pos.x) * (p[2].pos.y - p[0].pos.y) - (p[1].pos.y - p[0].pos.y) * (p[2].pos.x - p[0].pos.x);
  EXPECT_LT(cross, 0.0f);
}

TEST(ShapeGeneratorTest, GeosphereSubdivisionIsCappedAtFive) {
  struct Case {
    unsigned asked;
    std::size_t vertices;
    std::size_t indices;
  };
  // Level 0 is the icosahedron with 12 vertices and 20 triangles. Each level turns every triangle
  // into 4 and emits 6 vertices per old triangle, so level 1 has 6 * 20 = 120 vertices and 80
  // triangles, level 5 has 20 * 4^5 = 20480 triangles and 6 * 5120 = 30720 vertices, and asking
  // for 9 gives the same as 5.
  const Case cases[] = {{0, 12, 60}, {1, 120, 240}, {2, 480, 960}, {5, 30720, 61440}, {9, 30720, 61440}};
  for (const Case& c : cases) {
    MeshData mesh;
    ShapeGenerator().MakeGeosphere(2.0f, c.asked, mesh);
    EXPECT_EQ(mesh.GetVertices().size(), c.vertices) << c.asked;
    EXPECT_EQ(mesh.GetIndices().size(), c.indices) << c.asked;
  }
  MeshData capped;
  ShapeGenerator().MakeGeosphere(2.0f, 9, capped);
  EXPECT_EQ(capped.GetIndices().size() / 3, 20480u);
  for (const Vertex& v : capped.GetVertices()) {
    ASSERT_NEAR(Length(v.pos), 2.0f, 1e-5f);
    ASSERT_NEAR(Length(v.normal), 1.0f, 1e-5f);
    // u stays in [0, 1), while v may reach 1.
    ASSERT_GE(v.texCoord.x, 0.0f);
    ASSERT_LT(v.texCoord.x, 1.0f);
    ASSERT_GE(v.texCoord.y, 0.0f);
    ASSERT_LE(v.texCoord.y, 1.0f);
  }
}

TEST(ShapeGeneratorTest, GridOfTwoByTwoIsOneQuad) {
  MeshData mesh;
  // Width 4 and depth 2 run x from -2 to 2 and z from 1 down to -1, with the first vertex at
  // (-w/2, 0, d/2) and the last at (w/2, 0, -d/2).
  ShapeGenerator().MakeGrid(4.0f, 2.0f, 2, 2, mesh);
  ASSERT_EQ(mesh.GetVertices().size(), 4u);
  // Unlike the quad, each cell is wound 0 1 2, 2 1 3.
  EXPECT_EQ(mesh.GetIndices(), (std::vector<DWORD>{0, 1, 2, 2, 1, 3}));
  ExpectFloat3(mesh.GetVertices()[0].pos, -2, 0, 1);
  ExpectFloat3(mesh.GetVertices()[3].pos, 2, 0, -1);
  EXPECT_EQ(mesh.GetVertices()[3].texCoord.x, 1.0f);
  EXPECT_EQ(mesh.GetVertices()[3].texCoord.y, 1.0f);
}

TEST(ShapeGeneratorTest, GridCountsAndCellIndices) {
  MeshData mesh;
  ShapeGenerator().MakeGrid(10.0f, 10.0f, 3, 4, mesh);
  ASSERT_EQ(mesh.GetVertices().size(), 12u);
  // Three rows of four vertices give 2 * 3 = 6 cells, and so 36 indices. Cell (i, j) starts at
  // index 6 * (i * 3 + j) and its top-left vertex is i * 4 + j; for cell (1, 2) that is vertex 6,
  // so the cell uses 6, 7, 10 and 11.
  ASSERT_EQ(mesh.GetIndices().size(), 36u);
  ExpectIndicesInRange(mesh);
  // Cell (1, 2): rows of four vertices.
  EXPECT_EQ(Slice(mesh.GetIndices(), 6 * (1 * 3 + 2), 6), (std::vector<DWORD>{6, 7, 10, 10, 7, 11}));
}

TEST(ShapeGeneratorTest, CylinderHasSideAndBothCaps) {
  MeshData mesh;
  // Bottom radius 1, top radius 0.5, height 3, 8 slices and 2 stacks give 3 rings of 9 vertices
  // (27), plus two caps each of 9 ring vertices and a centre (20). The sides take 2 * 8 * 6 = 96
  // indices and each cap 8 * 3.
  ShapeGenerator().MakeCylinder(1.0f, 0.5f, 3.0f, 8, 2, mesh);
  EXPECT_EQ(mesh.GetVertices().size(), 3u * 9 + 2 * 10);
  EXPECT_EQ(mesh.GetIndices().size(), 6u * 8 * 2 + 6 * 8);
  ExpectIndicesInRange(mesh);
  const auto& vertices = mesh.GetVertices();
  // The caps' centres close each ring.
  ExpectFloat3(vertices[27 + 9].pos, 0, 1.5f, 0);
  ExpectFloat3(vertices[27 + 9].normal, 0, 1, 0);
  ExpectFloat3(vertices.back().pos, 0, -1.5f, 0);
  ExpectFloat3(vertices.back().normal, 0, -1, 0);
  // Ring 0 is the bottom ring at radius 1, and ring 2, starting at vertex 18, is the top ring at
  // radius 0.5.
  ExpectFloat3(vertices[0].pos, 1.0f, -1.5f, 0);
  ExpectFloat3(vertices[18].pos, 0.5f, 1.5f, 0);
  // Top fan (C, i + 1, i), bottom fan (C, i, i + 1).
  EXPECT_EQ(Slice(mesh.GetIndices(), 96, 3), (std::vector<DWORD>{36, 28, 27}));
  // The caps' indices follow the 96 side indices. The top cap's first triangle is centre 36, then
  // 27 + 1 and 27; the bottom cap's first triangle is at 96 + 24 = 120, centre 46, then 37 and 38.
  EXPECT_EQ(Slice(mesh.GetIndices(), 120, 3), (std::vector<DWORD>{46, 37, 38}));
}

TEST(ShapeGeneratorTest, QuadCoversTheSquare) {
  MeshData mesh;
  ShapeGenerator().MakeQuad(mesh);
  ASSERT_EQ(mesh.GetVertices().size(), 4u);
  EXPECT_EQ(mesh.GetIndices(), (std::vector<DWORD>{0, 1, 2, 0, 2, 3}));
  // The quad spans -1 to 1 in x and y at z 0, and faces -z.
  ExpectFloat3(mesh.GetVertices()[1].pos, -1, 1, 0);
  ExpectFloat3(mesh.GetVertices()[3].normal, 0, 0, -1);
}

TEST(ShapeGeneratorTest, SubdivideMakesFourTrianglesOfSixVerticesEach) {
  std::vector<Vertex> vertices = {Vertex(0, 0, 0, 0, 0, 1, 1, 0, 0, 0.5f, 0.5f),
                                  Vertex(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), Vertex(0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0)};
  // Only whole triangles are read, so indices 1 and 0 after the first three are ignored.
  std::vector<DWORD> indices = {0, 1, 2, 1, 0};  // a trailing pair is dropped
  ShapeGenerator().Subdivide(vertices, indices);
  ASSERT_EQ(vertices.size(), 6u);
  // Each input triangle yields its own six vertices: the three corners, then the midpoints of 0-1,
  // 1-2 and 0-2 as 3, 4 and 5. The four new triangles are (0, 3, 5), (3, 4, 5), (5, 4, 2) and (3,
  // 1, 4).
  EXPECT_EQ(indices, (std::vector<DWORD>{0, 3, 5, 3, 4, 5, 5, 4, 2, 3, 1, 4}));
  EXPECT_EQ(vertices[0].texCoord.x, 0.5f);  // corners copied whole
  ExpectFloat3(vertices[3].pos, 1, 0, 0);
  ExpectFloat3(vertices[4].pos, 1, 1, 0);
  ExpectFloat3(vertices[5].pos, 0, 1, 0);
  // A midpoint takes only its position from the corners; its other fields keep the default Vertex
  // values.
  EXPECT_EQ(vertices[3].color.w, 1.0f);  // midpoints start from the default vertex
  EXPECT_EQ(vertices[3].normal.z, 0.0f);

  MeshData mesh;
  ShapeGenerator().MakeQuad(mesh);
  ShapeGenerator().Subdivide(mesh);
  // Midpoints are not shared between triangles, so the quad's 2 triangles become 12 vertices and 8
  // triangles.
  EXPECT_EQ(mesh.GetVertices().size(), 12u);
  EXPECT_EQ(mesh.GetIndices().size(), 24u);
}

TEST(ShapeGeneratorTest, BuildersReplaceWhatTheMeshHeldAndEmptyBelowTheirDomain) {
  MeshData mesh;
  ShapeGenerator generator;
  generator.MakeBox(1, 1, 1, mesh);
  generator.MakeQuad(mesh);
  // Building replaces the mesh's contents: the box's 24 vertices are gone after MakeQuad.
  EXPECT_EQ(mesh.GetVertices().size(), 4u);

  const auto expectEmpty = [&](const char* what) {
    EXPECT_TRUE(mesh.GetVertices().empty()) << what;
    EXPECT_TRUE(mesh.GetIndices().empty()) << what;
  };
  // A box is built before each call below, so an empty result shows the builder cleared the mesh
  // rather than leaving it as it was.
  generator.MakeUvSphere(1, 4, 1, mesh);
  expectEmpty("sphere of one stack");
  generator.MakeBox(1, 1, 1, mesh);
  generator.MakeUvSphere(1, 0, 4, mesh);
  expectEmpty("sphere of no slice");
  generator.MakeBox(1, 1, 1, mesh);
  generator.MakeCylinder(1, 1, 1, 0, 1, mesh);
  expectEmpty("cylinder of no slice");
  generator.MakeBox(1, 1, 1, mesh);
  generator.MakeGrid(1, 1, 1, 5, mesh);
  expectEmpty("grid of one row");
}

}  // namespace

/*
 * Fills a MeshData with the vertices and 32-bit triangle-list indices of a basic shape, replacing
 * its vertices and indices while its textures and material stay. Most makers build local vectors
 * and move them into the mesh at the end. Counts too small to form a shape leave the mesh with no
 * vertices or indices. The cylinder caps and the triangle subdivision are public steps that also
 * work on a caller's vectors or mesh, and MakeGeosphere subdivides before pushing every vertex
 * onto the sphere.
 */
#include "graphics/shape_generator.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace DirectX;

namespace {

constexpr float kPi = XM_PI;
constexpr float kTwoPi = XM_2PI;

XMFLOAT3 Normalized(float x, float y, float z) {
  XMFLOAT3 result;
  XMStoreFloat3(&result, XMVector3Normalize(XMVectorSet(x, y, z, 0.0f)));
  return result;
}

// Only the position is averaged; the other fields keep Vertex's defaults. MakeGeosphere does not
// need them, because it recomputes normal, tangent and texture coordinate after subdividing.
Vertex Midpoint(const Vertex& a, const Vertex& b) {
  Vertex middle;
  middle.pos = XMFLOAT3(0.5f * (a.pos.x + b.pos.x), 0.5f * (a.pos.y + b.pos.y), 0.5f * (a.pos.z + b.pos.z));
  return middle;
}

// Textures and material are left as they were.
void Clear(MeshData& mesh) {
  mesh.SetVertices({});
  mesh.SetIndices({});
}

}  // namespace

void ShapeGenerator::MakeUvSphere(float radius, unsigned sliceCount, unsigned stackCount, MeshData& mesh) {
  // At least two stacks are needed for one ring between the poles. With no ring, the pole fans
  // below would index vertices that do not exist.
  if (sliceCount < 1 || stackCount < 2) {
    Clear(mesh);
    return;
  }
  std::vector<Vertex> vertices;
  // Two poles plus stackCount - 1 rings of sliceCount + 1 vertices each. For example, 4 slices and
  // 3 stacks give 2 + 2 * 5 = 12 vertices.
  vertices.reserve(2 + static_cast<std::size_t>(stackCount - 1) * (sliceCount + 1));
  vertices.emplace_back(0.0f, radius, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f);

  const float phiStep = kPi / static_cast<float>(stackCount);
  const float thetaStep = kTwoPi / static_cast<float>(sliceCount);
  for (unsigned i = 1; i < stackCount; ++i) {
    const float phi = static_cast<float>(i) * phiStep;
    const float sinPhi = XMScalarSin(phi);
    const float cosPhi = XMScalarCos(phi);
    // j runs to sliceCount inclusive. The last vertex repeats the first position at theta 2π, so
    // the seam has u = 1 on one side and u = 0 on the other.
    for (unsigned j = 0; j <= sliceCount; ++j) {
      const float theta = static_cast<float>(j) * thetaStep;
      const float sinTheta = XMScalarSin(theta);
      const float cosTheta = XMScalarCos(theta);
      Vertex vertex;
      vertex.pos = XMFLOAT3(radius * sinPhi * cosTheta, radius * cosPhi, radius * sinPhi * sinTheta);
      // The tangent is the derivative of the position with respect to theta, pointing along the
      // ring.
      vertex.tangent = Normalized(-radius * sinPhi * sinTheta, 0.0f, radius * sinPhi * cosTheta);
      vertex.normal = Normalized(vertex.pos.x, vertex.pos.y, vertex.pos.z);
      vertex.texCoord = XMFLOAT2(theta / kTwoPi, phi / kPi);
      vertices.push_back(vertex);
    }
  }
  vertices.emplace_back(0.0f, -radius, 0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f);

  std::vector<DWORD> indices;
  indices.reserve(6 * static_cast<std::size_t>(sliceCount) * (stackCount - 1));
  // The north fan joins pole 0 to ring one, which starts at index 1. When k = sliceCount, k + 1 is
  // that ring's seam duplicate.
  for (DWORD k = 1; k <= sliceCount; ++k) {
    indices.insert(indices.end(), {0, k + 1, k});
  }
  const DWORD ring = sliceCount + 1;
  // stackCount - 1 rings make stackCount - 2 bands between neighbouring rings.
  for (DWORD l = 0; l + 2 < stackCount; ++l) {
    for (DWORD m = 0; m < sliceCount; ++m) {
      // The leading 1 skips the north pole. For example, with 4 slices (ring 5), l = 0 and m = 0
      // give a = 1 and b = 6, so the triangles are (1, 2, 6) and (6, 2, 7).
      const DWORD a = 1 + l * ring + m;
      const DWORD b = 1 + (l + 1) * ring + m;
      indices.insert(indices.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
  }
  // The south pole is the last vertex, and the last ring sits just before it. With 4 slices and 3
  // stacks that is south = 11 and lastRing = 6, covering indices 6 to 10.
  const DWORD south = static_cast<DWORD>(vertices.size() - 1);
  const DWORD lastRing = south - ring;
  for (DWORD n = 0; n < sliceCount; ++n) {
    indices.insert(indices.end(), {south, lastRing + n, lastRing + n + 1});
  }

  mesh.SetVertices(std::move(vertices));
  mesh.SetIndices(std::move(indices));
}

// The box is centred on the origin. Each face has its own four vertices, 24 in all, so that
// corners shared between faces can carry each face's normal and texture corner.
void ShapeGenerator::MakeBox(float width, float height, float depth, MeshData& mesh) {
  const float w = 0.5f * width;
  const float h = 0.5f * height;
  const float d = 0.5f * depth;
  std::vector<Vertex> vertices = {
      // front
      {-w, -h, -d, 0.0f, 0.0f, -1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f},
      {-w, +h, -d, 0.0f, 0.0f, -1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {+w, +h, -d, 0.0f, 0.0f, -1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f},
      {+w, -h, -d, 0.0f, 0.0f, -1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f},
      // back
      {-w, -h, +d, 0.0f, 0.0f, 1.0f, -1.0f, 0.0f, 0.0f, 1.0f, 1.0f},
      {+w, -h, +d, 0.0f, 0.0f, 1.0f, -1.0f, 0.0f, 0.0f, 0.0f, 1.0f},
      {+w, +h, +d, 0.0f, 0.0f, 1.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {-w, +h, +d, 0.0f, 0.0f, 1.0f, -1.0f, 0.0f, 0.0f, 1.0f, 0.0f},
      // top
      {-w, +h, -d, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f},
      {-w, +h, +d, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {+w, +h, +d, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f},
      {+w, +h, -d, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f},
      // bottom
      {-w, -h, -d, 0.0f, -1.0f, 0.0f, -1.0f, 0.0f, 0.0f, 1.0f, 1.0f},
      {+w, -h, -d, 0.0f, -1.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, 1.0f},
      {+w, -h, +d, 0.0f, -1.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {-w, -h, +d, 0.0f, -1.0f, 0.0f, -1.0f, 0.0f, 0.0f, 1.0f, 0.0f},
      // left
      {-w, -h, +d, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 1.0f},
      {-w, +h, +d, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f},
      {-w, +h, -d, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 1.0f, 0.0f},
      {-w, -h, -d, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 1.0f, 1.0f},
      // right
      {+w, -h, -d, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f},
      {+w, +h, -d, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f},
      {+w, +h, +d, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
      {+w, -h, +d, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f},
  };
  std::vector<DWORD> indices;
  indices.reserve(36);
  // Face f uses vertices 4f to 4f + 3 as two triangles. For the top face (f = 2) these are (8, 9,
  // 10) and (8, 10, 11).
  for (DWORD face = 0; face < 6; ++face) {
    const DWORD first = 4 * face;
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  mesh.SetVertices(std::move(vertices));
  mesh.SetIndices(std::move(indices));
}

// There are stackCount + 1 rings from y = -height/2 up to +height/2, with the radius moving
// linearly from bottom to top. For example, bottom 1, top 0.5, height 2 and 2 stacks give y = -1,
// 0, 1 and r = 1, 0.75, 0.5.
void ShapeGenerator::MakeCylinder(float bottomRadius, float topRadius, float height, unsigned sliceCount,
                                  unsigned stackCount, MeshData& mesh) {
  // With no slices or stacks there is no quad to build, and the steps below would divide by zero.
  if (sliceCount < 1 || stackCount < 1) {
    Clear(mesh);
    return;
  }
  std::vector<Vertex> vertices;
  std::vector<DWORD> indices;
  const float stackHeight = height / static_cast<float>(stackCount);
  const float radiusStep = (topRadius - bottomRadius) / static_cast<float>(stackCount);
  const float thetaStep = kTwoPi / static_cast<float>(sliceCount);
  const float radiusDrop = bottomRadius - topRadius;
  for (unsigned i = 0; i <= stackCount; ++i) {
    const float y = -0.5f * height + static_cast<float>(i) * stackHeight;
    const float r = bottomRadius + static_cast<float>(i) * radiusStep;
    for (unsigned j = 0; j <= sliceCount; ++j) {
      const float c = XMScalarCos(static_cast<float>(j) * thetaStep);
      const float s = XMScalarSin(static_cast<float>(j) * thetaStep);
      Vertex vertex;
      vertex.pos = XMFLOAT3(r * c, y, r * s);
      // v is 1 on the bottom ring and 0 on the top ring.
      vertex.texCoord = XMFLOAT2(static_cast<float>(j) / static_cast<float>(sliceCount),
                                 1.0f - static_cast<float>(i) / static_cast<float>(stackCount));
      vertex.tangent = XMFLOAT3(-s, 0.0f, c);
      const XMVECTOR tangent = XMLoadFloat3(&vertex.tangent);
      // This is the side's slope running downward. Tangent × bitangent works out to (height·c,
      // bottomRadius - topRadius, height·s) before normalising. Equal radii give the horizontal
      // (c, 0, s), and a cylinder narrowing upward tilts its normals up.
      const XMVECTOR bitangent = XMVectorSet(radiusDrop * c, -height, radiusDrop * s, 0.0f);
      XMStoreFloat3(&vertex.normal, XMVector3Normalize(XMVector3Cross(tangent, bitangent)));
      vertices.push_back(vertex);
    }
  }
  const DWORD ring = sliceCount + 1;
  for (DWORD i = 0; i < stackCount; ++i) {
    for (DWORD j = 0; j < sliceCount; ++j) {
      // Each quad between ring i and ring i + 1 becomes two triangles that share the edge from
      // i·ring + j to (i + 1)·ring + j + 1.
      indices.insert(indices.end(), {i * ring + j, (i + 1) * ring + j, (i + 1) * ring + j + 1});
      indices.insert(indices.end(), {i * ring + j, (i + 1) * ring + j + 1, i * ring + j + 1});
    }
  }
  // The caps are appended after the side with vertices of their own, so their normals point
  // straight up or down rather than blending with the side.
  AddCylinderTopCap(bottomRadius, topRadius, height, sliceCount, stackCount, vertices, indices);
  AddCylinderBottomCap(bottomRadius, topRadius, height, sliceCount, stackCount, vertices, indices);
  mesh.SetVertices(std::move(vertices));
  mesh.SetIndices(std::move(indices));
}

namespace {

// One cap: a ring of slices + 1 vertices around a centre vertex, all facing
// `normalY`; `topWinding` orders the fan for a cap seen from above.
void AddCap(float radius, float y, float normalY, float height, unsigned sliceCount, bool topWinding,
            std::vector<Vertex>& vertices, std::vector<DWORD>& indices) {
  // Indices are offset from the current vertex count, so the cap refers only to the vertices it
  // appends here.
  const DWORD base = static_cast<DWORD>(vertices.size());
  const float thetaStep = kTwoPi / static_cast<float>(sliceCount);
  for (unsigned i = 0; i <= sliceCount; ++i) {
    const float x = radius * XMScalarCos(static_cast<float>(i) * thetaStep);
    const float z = radius * XMScalarSin(static_cast<float>(i) * thetaStep);
    // This is a planar mapping scaled by height, not by radius. For example, radius 1 and height 2
    // give u and v from 0 to 1 across the cap.
    const float u = x / height + 0.5f;
    const float v = z / height + 0.5f;
    vertices.emplace_back(x, y, z, 0.0f, normalY, 0.0f, 1.0f, 0.0f, 0.0f, u, v);
  }
  vertices.emplace_back(0.0f, y, 0.0f, 0.0f, normalY, 0.0f, 1.0f, 0.0f, 0.0f, 0.5f, 0.5f);
  // The centre vertex follows the sliceCount + 1 ring vertices.
  const DWORD centre = base + sliceCount + 1;
  for (DWORD i = 0; i < sliceCount; ++i) {
    // The two caps list their fans in opposite order, since one is seen from above and the other
    // from below.
    if (topWinding) {
      indices.insert(indices.end(), {centre, base + i + 1, base + i});
    } else {
      indices.insert(indices.end(), {centre, base + i, base + i + 1});
    }
  }
}

}  // namespace

void ShapeGenerator::AddCylinderTopCap(float bottomRadius, float topRadius, float height, unsigned sliceCount,
                                       unsigned stackCount, std::vector<Vertex>& vertices,
                                       std::vector<DWORD>& indices) {
  if (sliceCount < 1) return;
  AddCap(topRadius, 0.5f * height, 1.0f, height, sliceCount, true, vertices, indices);
}

void ShapeGenerator::AddCylinderTopCap(float bottomRadius, float topRadius, float height, unsigned sliceCount,
                                       unsigned stackCount, MeshData& mesh) {
  // This overload appends to the mesh's own vectors in place, after whatever they already hold.
  AddCylinderTopCap(bottomRadius, topRadius, height, sliceCount, stackCount, mesh.GetVertices(), mesh.GetIndices());
}

void ShapeGenerator::AddCylinderBottomCap(float bottomRadius, float topRadius, float height, unsigned sliceCount,
                                          unsigned stackCount, std::vector<Vertex>& vertices,
                                          std::vector<DWORD>& indices) {
  if (sliceCount < 1) return;
  AddCap(bottomRadius, -0.5f * height, -1.0f, height, sliceCount, false, vertices, indices);
}

void ShapeGenerator::AddCylinderBottomCap(float bottomRadius, float topRadius, float height, unsigned sliceCount,
                                          unsigned stackCount, MeshData& mesh) {
  AddCylinderBottomCap(bottomRadius, topRadius, height, sliceCount, stackCount, mesh.GetVertices(), mesh.GetIndices());
}

void ShapeGenerator::MakeGeosphere(float radius, unsigned subdivisionCount, MeshData& mesh) {
  // Each subdivision quadruples the triangles and gives six unshared vertices per old triangle. At
  // the cap of 5 this is 20 · 4^5 = 20480 triangles on 6 · 20 · 4^4 = 30720 vertices.
  constexpr unsigned kMaxSubdivisions = 5;
  subdivisionCount = std::min(subdivisionCount, kMaxSubdivisions);

  // X² + Z² = 1, so each of the twelve corners lies on the unit sphere.
  constexpr float X = 0.525731f;
  constexpr float Z = 0.850651f;
  const XMFLOAT3 corners[12] = {{-X, 0.0f, Z}, {X, 0.0f, Z},  {-X, 0.0f, -Z}, {X, 0.0f, -Z},
                                {0.0f, Z, X},  {0.0f, Z, -X}, {0.0f, -Z, X},  {0.0f, -Z, -X},
                                {Z, X, 0.0f},  {-Z, X, 0.0f}, {Z, -X, 0.0f},  {-Z, -X, 0.0f}};
  std::vector<Vertex> vertices(12);
  for (std::size_t i = 0; i < 12; ++i) vertices[i].pos = corners[i];
  // These are the twenty triangles of the starting solid, as index triples into corners.
  std::vector<DWORD> indices = {1, 4,  0, 4, 9, 0,  4, 5, 9,  8, 5, 4,  1,  8,  4, 1, 10, 8,  10, 3,
                                8, 8,  3, 5, 3, 2,  5, 3, 7,  2, 3, 10, 7,  10, 6, 7, 6,  11, 7,  6,
                                0, 11, 6, 1, 0, 10, 1, 6, 11, 0, 9, 2,  11, 9,  5, 2, 9,  11, 2,  7};
  for (unsigned i = 0; i < subdivisionCount; ++i) Subdivide(vertices, indices);

  for (Vertex& vertex : vertices) {
    // Midpoints lie on chords inside the sphere. Normalising pushes each vertex back onto the unit
    // sphere before it is scaled, and the unit vector doubles as the normal.
    const XMVECTOR n = XMVector3Normalize(XMLoadFloat3(&vertex.pos));
    XMStoreFloat3(&vertex.pos, XMVectorScale(n, radius));
    XMStoreFloat3(&vertex.normal, n);
    // atan2 gives -π to π; adding 2π maps theta into 0 to 2π, so u stays in 0 to 1.
    float theta = std::atan2(vertex.pos.z, vertex.pos.x);
    if (theta < 0.0f) theta += kTwoPi;
    const float phi = XMScalarACos(vertex.pos.y / radius);
    vertex.texCoord = XMFLOAT2(theta / kTwoPi, phi / kPi);
    const float sinPhi = XMScalarSin(phi);
    // This uses the same tangent as MakeUvSphere, the derivative of position along theta.
    vertex.tangent = Normalized(-radius * sinPhi * XMScalarSin(theta), 0.0f, radius * sinPhi * XMScalarCos(theta));
  }
  mesh.SetVertices(std::move(vertices));
  mesh.SetIndices(std::move(indices));
}

void ShapeGenerator::MakeGrid(float width, float depth, unsigned m, unsigned n, MeshData& mesh) {
  // Fewer than two rows or columns form no cell, and rows or columns below would be zero divisors.
  if (m < 2 || n < 2) {
    Clear(mesh);
    return;
  }
  std::vector<Vertex> vertices;
  vertices.reserve(static_cast<std::size_t>(m) * n);
  const float columns = static_cast<float>(n - 1);
  const float rows = static_cast<float>(m - 1);
  for (unsigned i = 0; i < m; ++i) {
    for (unsigned j = 0; j < n; ++j) {
      Vertex vertex;
      // Rows run from +depth/2 toward -depth/2 and columns from -width/2 to +width/2. For example,
      // width 2 and n = 3 give x = -1, 0, 1.
      vertex.pos = XMFLOAT3(static_cast<float>(j) * width / columns - 0.5f * width, 0.0f,
                            0.5f * depth - static_cast<float>(i) * depth / rows);
      vertex.normal = XMFLOAT3(0.0f, 1.0f, 0.0f);
      vertex.tangent = XMFLOAT3(1.0f, 0.0f, 0.0f);
      vertex.texCoord = XMFLOAT2(static_cast<float>(j) / columns, static_cast<float>(i) / rows);
      vertices.push_back(vertex);
    }
  }
  std::vector<DWORD> indices;
  indices.reserve(6 * static_cast<std::size_t>(m - 1) * (n - 1));
  for (DWORD i = 0; i + 1 < m; ++i) {
    for (DWORD j = 0; j + 1 < n; ++j) {
      // Vertex (i, j) is at i·n + j. Each cell splits along its diagonal from the lower-left
      // corner (i + 1, j) to the upper-right corner (i, j + 1).
      indices.insert(indices.end(), {i * n + j, i * n + j + 1, (i + 1) * n + j});
      indices.insert(indices.end(), {(i + 1) * n + j, i * n + j + 1, (i + 1) * n + j + 1});
    }
  }
  mesh.SetVertices(std::move(vertices));
  mesh.SetIndices(std::move(indices));
}

void ShapeGenerator::MakeQuad(MeshData& mesh) {
  // This is a 2 x 2 quad in the z = 0 plane, with its corners in the same order as MakeBox's front
  // face.
  mesh.SetVertices({
      {-1.0f, -1.0f, 0.0f, 0.0f, 0.0f, -1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f},
      {-1.0f, 1.0f, 0.0f, 0.0f, 0.0f, -1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {1.0f, 1.0f, 0.0f, 0.0f, 0.0f, -1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f},
      {1.0f, -1.0f, 0.0f, 0.0f, 0.0f, -1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f},
  });
  mesh.SetIndices({0, 1, 2, 0, 2, 3});
}

void ShapeGenerator::Subdivide(std::vector<Vertex>& vertices, std::vector<DWORD>& indices) {
  // Trailing indices that do not make a whole triangle are dropped.
  const std::size_t triangles = indices.size() / 3;
  std::vector<Vertex> newVertices;
  std::vector<DWORD> newIndices;
  newVertices.reserve(6 * triangles);
  newIndices.reserve(12 * triangles);
  for (std::size_t t = 0; t < triangles; ++t) {
    // at(): an index naming no vertex throws instead of reading past the list.
    const Vertex a = vertices.at(indices[3 * t]);
    const Vertex b = vertices.at(indices[3 * t + 1]);
    const Vertex c = vertices.at(indices[3 * t + 2]);
    // Per triangle, slots 0 to 2 hold a, b and c, and slots 3 to 5 hold the midpoints ab, bc and
    // ac.
    newVertices.insert(newVertices.end(), {a, b, c, Midpoint(a, b), Midpoint(b, c), Midpoint(a, c)});
    const DWORD first = static_cast<DWORD>(6 * t);
    // The four new triangles are (a, ab, ac), (ab, bc, ac), (ac, bc, c) and (ab, b, bc). For
    // triangle t = 1, first is 6.
    newIndices.insert(newIndices.end(), {first, first + 3, first + 5, first + 3, first + 4, first + 5, first + 5,
                                         first + 4, first + 2, first + 3, first + 1, first + 4});
  }
  vertices = std::move(newVertices);
  indices = std::move(newIndices);
}

void ShapeGenerator::Subdivide(MeshData& mesh) {
  // Subdividing works on copies, which are then moved back; the mesh's textures and material are
  // not touched.
  std::vector<Vertex> vertices = mesh.GetVertices();
  std::vector<DWORD> indices = mesh.GetIndices();
  Subdivide(vertices, indices);
  mesh.SetVertices(std::move(vertices));
  mesh.SetIndices(std::move(indices));
}

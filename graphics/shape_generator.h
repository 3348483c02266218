#pragma once
// Simple meshes built procedurally into a MeshData: vertices and a triangle
// list of indices, replacing what the mesh held (the cylinder's caps append).
// Textures and material are left as they are. Counts below a builder's domain
// (a sphere needs 1 slice and 2 stacks, a cylinder 1 slice and 1 stack, a grid
// 2 rows and 2 columns) give an empty mesh.
#include <vector>

#include "graphics/mesh_data.h"
#include "graphics/vertex.h"

class ShapeGenerator {
 public:
  // Poles on the y axis; rings of slices + 1 vertices whose first and last
  // share a place with u 0 and 1.
  void MakeUvSphere(float radius, unsigned sliceCount, unsigned stackCount, MeshData& mesh);
  // Four vertices per face, centred on the origin.
  void MakeBox(float width, float height, float depth, MeshData& mesh);
  // Along y, centred on the origin: the side, then the top cap, then the bottom cap.
  void MakeCylinder(float bottomRadius, float topRadius, float height, unsigned sliceCount, unsigned stackCount,
                    MeshData& mesh);
  void AddCylinderTopCap(float bottomRadius, float topRadius, float height, unsigned sliceCount, unsigned stackCount,
                         std::vector<Vertex>& vertices, std::vector<DWORD>& indices);
  void AddCylinderTopCap(float bottomRadius, float topRadius, float height, unsigned sliceCount, unsigned stackCount,
                         MeshData& mesh);
  void AddCylinderBottomCap(float bottomRadius, float topRadius, float height, unsigned sliceCount, unsigned stackCount,
                            std::vector<Vertex>& vertices, std::vector<DWORD>& indices);
  void AddCylinderBottomCap(float bottomRadius, float topRadius, float height, unsigned sliceCount, unsigned stackCount,
                            MeshData& mesh);
  // An icosahedron subdivided `subdivisionCount` times (at most 5) and pushed
  // out onto the sphere.
  void MakeGeosphere(float radius, unsigned subdivisionCount, MeshData& mesh);
  // m rows by n columns of vertices in the xz plane, the first row at +z.
  void MakeGrid(float width, float depth, unsigned m, unsigned n, MeshData& mesh);
  // The square from (-1, -1) to (1, 1) at z 0, facing -z.
  void MakeQuad(MeshData& mesh);
  // Every whole triangle becomes four, with six vertices of its own; a trailing
  // one or two indices are dropped.
  void Subdivide(std::vector<Vertex>& vertices, std::vector<DWORD>& indices);
  void Subdivide(MeshData& mesh);
};

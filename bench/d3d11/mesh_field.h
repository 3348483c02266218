#pragma once
// The benchmark's workload: a field of small indexed meshes (coloured cubes),
// each with its own world matrix uploaded before its draw, and the shader
// sources both renderers compile.
#include <array>
#include <cstdint>
#include <vector>

struct FieldVertex {
  float position[3];
  float color[4];
};
static_assert(sizeof(FieldVertex) == 28);

// One mesh's constant buffer: its world matrix, transposed for the shader.
struct MeshConstants {
  float world[16];
};
static_assert(sizeof(MeshConstants) == 64);

class MeshField {
 public:
  static constexpr int kMeshCount = 1000;
  static constexpr int kIndexCount = 36;
  static constexpr int kTargetSize = 256;

  MeshField();

  // The cube of mesh i (its own vertex colours) and the shared index list.
  const std::array<FieldVertex, 8>& Vertices(int mesh) const { return m_vertices[mesh]; }
  const std::array<std::uint32_t, kIndexCount>& Indices() const { return m_indices; }
  // Mesh i's constants in frame `frame`: it drifts a little every frame so each
  // upload carries new contents.
  const MeshConstants& Constants(int mesh, int frame);

  static const char* VertexShaderSource();
  static const char* PixelShaderSource();

 private:
  std::vector<std::array<FieldVertex, 8>> m_vertices;
  std::array<std::uint32_t, kIndexCount> m_indices{};
  std::vector<MeshConstants> m_constants;
};

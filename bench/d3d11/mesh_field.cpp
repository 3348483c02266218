/*
 * Builds the benchmark's data once: eight coloured corners per mesh and one 36-entry index list.
 * Constants overwrites each mesh's per-mesh slot with that frame's world matrix and returns a
 * reference to the slot, so both renderers upload from the same storage.
 */
#include "bench/d3d11/mesh_field.h"

namespace {

// 1000 / 40 gives 25 rows.
constexpr int kColumns = 40;  // 40 x 25 meshes

}  // namespace

MeshField::MeshField() : m_vertices(kMeshCount), m_constants(kMeshCount) {
  for (int mesh = 0; mesh < kMeshCount; ++mesh) {
    // Seven shades from 0 to 1 in steps of 1/6; for example, mesh 13 gets 6/6 = 1.
    const float shade = float(mesh % 7) / 6.0f;
    for (int corner = 0; corner < 8; ++corner) {
      // The corner's three bits pick the signs: corner 5 (binary 101) is (1, -1, 1).
      const float x = (corner & 1) ? 1.0f : -1.0f;
      const float y = (corner & 2) ? 1.0f : -1.0f;
      const float z = (corner & 4) ? 1.0f : -1.0f;
      m_vertices[mesh][corner] = FieldVertex{{x, y, z}, {shade, 1.0f - shade, float(corner) / 7.0f, 1.0f}};
    }
  }
  // Six faces, two clockwise triangles each (seen from outside).
  const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  int next = 0;
  for (const auto& face : faces) {
    // Each quad a, b, c, d becomes (a, b, c) and (a, c, d); 6 faces x 6 indices = 36 =
    // kIndexCount.
    for (int i : {0, 1, 2, 0, 2, 3}) m_indices[next++] = std::uint32_t(face[i]);
  }
}

const MeshConstants& MeshField::Constants(int mesh, int frame) {
  // Row-vector world matrix: scale, then translate to the mesh's grid cell,
  // with depth in 0..1; stored transposed as the shader reads it.
  const float scale = 0.02f;
  // Column 0 sits at -0.975 and column 39 at 0.975; the frame adds 0 to 0.007.
  const float x = -0.975f + 0.05f * float(mesh % kColumns) + 0.001f * float(frame % 8);
  // Row 0 sits at 0.96 and row 24 at -0.96.
  const float y = 0.96f - 0.08f * float(mesh / kColumns);
  const float z = 0.5f;
  MeshConstants& c = m_constants[mesh];
  const float rows[16] = {scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, scale * 0.1f, 0, x, y, z, 1};
  for (int row = 0; row < 4; ++row) {
    // Entry (row, column) is stored at column * 4 + row, the column-major order a GLSL mat4 is
    // read in, so the shader's vec4 * World applies the rows as written.
    for (int column = 0; column < 4; ++column) c.world[column * 4 + row] = rows[row * 4 + column];
  }
  return c;
}

const char* MeshField::VertexShaderSource() {
  return R"(#version 450
#pragma shader_stage(vertex)
layout(std140, binding = 0) uniform CB_VS_World { mat4 World; };
in vec3 POSITION;
in vec4 COLOR;
layout(location = 0) out vec4 vColor;
out gl_PerVertex { vec4 gl_Position; };
void main() {
  vColor = COLOR;
  gl_Position = vec4(POSITION, 1.0) * World;
}
)";
}

const char* MeshField::PixelShaderSource() {
  return R"(#version 450
#pragma shader_stage(fragment)
layout(location = 0) in vec4 vColor;
layout(location = 0) out vec4 Target;
void main() { Target = vColor; }
)";
}

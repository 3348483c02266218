/*
 * Stores one mesh's vertices, indices, material and its textures grouped by type. The constructor
 * and move assignment move the containers in, and copy assignment copies them.
 */
#include "graphics/mesh_data.h"

#include <utility>

MeshData::MeshData(std::vector<Vertex> vertices, std::vector<DWORD> indices, MeshTextureMap textures,
                   const MeshMaterial& material)
    : m_vertices(std::move(vertices)),
      m_indices(std::move(indices)),
      m_textures(std::move(textures)),
      m_material(material) {}

MeshData& MeshData::operator=(const MeshData& other) {
  if (this == &other) return *this;
  m_vertices = other.m_vertices;
  m_indices = other.m_indices;
  m_textures = other.m_textures;
  m_material = other.m_material;
  return *this;
}

MeshData& MeshData::operator=(MeshData&& other) noexcept {
  if (this == &other) return *this;
  m_vertices = std::move(other.m_vertices);
  m_indices = std::move(other.m_indices);
  m_textures = std::move(other.m_textures);
  // The material is plain colours, so it is copied even when the rest is moved.
  m_material = other.m_material;
  return *this;
}

// operator[] makes an empty list the first time a type is used, so HasTextures turns true on the
// first AddTexture of that type.
void MeshData::AddTexture(int type, MaterialTexture texture) { m_textures[type].push_back(std::move(texture)); }

bool MeshData::HasTextures(int type) const { return m_textures.find(type) != m_textures.end(); }

std::vector<MaterialTexture>* MeshData::FindTextures(int type) {
  const auto found = m_textures.find(type);
  return found != m_textures.end() ? &found->second : nullptr;
}

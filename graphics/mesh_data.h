#pragma once
// One drawable mesh on the CPU side: its vertices, a triangle list of 32-bit
// indices, its textures by texture type and its material colours. Copies are
// independent containers over shared textures.
#include <unordered_map>
#include <vector>

#include "graphics/material_texture.h"
#include "graphics/mesh_material.h"
#include "graphics/vertex.h"
#include "platform/com/hresult.h"

using MeshTextureMap = std::unordered_map<int, std::vector<MaterialTexture>>;

class MeshData {
 public:
  // Nothing in it; every material colour (1, 1, 1, 1).
  MeshData() = default;
  MeshData(std::vector<Vertex> vertices, std::vector<DWORD> indices, MeshTextureMap textures,
           const MeshMaterial& material);
  MeshData(const MeshData&) = default;
  MeshData(MeshData&&) = default;
  // Assigning a mesh to itself, by copy or by move, leaves it as it was.
  MeshData& operator=(const MeshData& other);
  MeshData& operator=(MeshData&& other) noexcept;

  // Appends to the type's list, which is made on the first texture of the type.
  void AddTexture(int type, MaterialTexture texture);
  bool HasTextures(int type) const;
  // The type's list, or null when the mesh has no texture of the type.
  std::vector<MaterialTexture>* FindTextures(int type);
  MeshTextureMap& GetTextures() { return m_textures; }
  // The type must be present: std::out_of_range otherwise.
  std::vector<MaterialTexture>& GetTextures(int type) { return m_textures.at(type); }
  MaterialTexture& GetFirstTexture(int type) { return m_textures.at(type).front(); }

  std::vector<Vertex>& GetVertices() { return m_vertices; }
  std::vector<DWORD>& GetIndices() { return m_indices; }
  MeshMaterial& GetMaterial() { return m_material; }
  void SetVertices(std::vector<Vertex> vertices) { m_vertices = std::move(vertices); }
  void SetIndices(std::vector<DWORD> indices) { m_indices = std::move(indices); }

 private:
  std::vector<Vertex> m_vertices;
  std::vector<DWORD> m_indices;
  MeshTextureMap m_textures;
  MeshMaterial m_material;
};

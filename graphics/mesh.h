#pragma once
// A self-contained drawable: its own vertex and index buffers, its textures and
// a transform. Draw binds the buffers and the first diffuse texture and draws;
// topology, input layout, shaders and constants must already be bound.
#include <vector>

#include "graphics/index_buffer.h"
#include "graphics/material_texture.h"
#include "graphics/vertex.h"
#include "graphics/vertex_buffer.h"
#include "platform/d3d11/d3d11.h"
#include "platform/math/directx_math.h"

class Mesh {
 public:
  // Throws COMException when either buffer cannot be made (no vertices or no
  // indices included).
  Mesh(ID3D11Device* device, const std::vector<Vertex>& vertices, const std::vector<DWORD>& indices,
       const std::vector<MaterialTexture>& textures, const DirectX::XMMATRIX& transformMatrix);

  void Draw(ID3D11DeviceContext* deviceContext);

  const DirectX::XMFLOAT4X4& GetTransform() const { return m_transform; }
  DirectX::XMMATRIX GetTransformMatrix() const { return DirectX::XMLoadFloat4x4(&m_transform); }

 private:
  VertexBuffer m_vertexBuffer;
  IndexBuffer m_indexBuffer;
  std::vector<MaterialTexture> m_textures;
  DirectX::XMFLOAT4X4 m_transform;
};

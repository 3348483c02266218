/*
 * Creates a default-usage vertex buffer with no CPU access from a Vertex array, and keeps the
 * stride and count needed to bind it.
 */
#include "graphics/vertex_buffer.h"

VertexBuffer& VertexBuffer::operator=(const VertexBuffer& other) {
  if (this == &other) return *this;
  m_buffer = other.m_buffer;
  m_stride = other.m_stride;
  m_vertexCount = other.m_vertexCount;
  return *this;
}

HRESULT VertexBuffer::Initialize(ID3D11Device* device, const std::vector<Vertex>& vertices) {
  // The old buffer is released first, so a failed create leaves no buffer rather than a stale one.
  m_buffer = nullptr;
  m_vertexCount = static_cast<UINT>(vertices.size());
  m_stride = sizeof(Vertex);

  D3D11_BUFFER_DESC desc{};
  desc.ByteWidth = m_stride * m_vertexCount;
  desc.Usage = D3D11_USAGE_DEFAULT;
  desc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
  desc.CPUAccessFlags = 0;
  desc.MiscFlags = 0;
  desc.StructureByteStride = m_stride;
  const D3D11_SUBRESOURCE_DATA data{vertices.data(), 0, 0};
  return device->CreateBuffer(&desc, &data, &m_buffer);
}

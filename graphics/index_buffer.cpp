/*
 * Copy assignment shares the COM buffer and the count; Initialize makes a default-usage,
 * index-bound buffer filled once from the vector.
 */
#include "graphics/index_buffer.h"

IndexBuffer& IndexBuffer::operator=(const IndexBuffer& other) {
  if (this == &other) return *this;
  m_buffer = other.m_buffer;
  m_indexCount = other.m_indexCount;
  return *this;
}

HRESULT IndexBuffer::Initialize(ID3D11Device* device, const std::vector<DWORD>& indices) {
  m_buffer = nullptr;
  m_indexCount = static_cast<UINT>(indices.size());

  D3D11_BUFFER_DESC desc{};
  // Four bytes per index, e.g. 36 indices give 144 bytes.
  desc.ByteWidth = static_cast<UINT>(sizeof(DWORD)) * m_indexCount;
  desc.Usage = D3D11_USAGE_DEFAULT;
  desc.BindFlags = D3D11_BIND_INDEX_BUFFER;
  desc.CPUAccessFlags = 0;
  desc.MiscFlags = 0;
  desc.StructureByteStride = sizeof(DWORD);
  const D3D11_SUBRESOURCE_DATA data{indices.data(), 0, 0};
  return device->CreateBuffer(&desc, &data, &m_buffer);
}

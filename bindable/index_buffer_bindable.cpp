/*
 * Uploads a fixed set of 32-bit indices once at construction and binds them as R32_UINT at offset
 * 0.
 */
#include "bindable/index_buffer_bindable.h"

#include "engine/com_exception.h"

IndexBufferBindable::IndexBufferBindable(ID3D11Device* device, const std::vector<DWORD>& indices)
    : m_count(static_cast<UINT>(indices.size())) {
  D3D11_BUFFER_DESC desc{};
  // Four bytes per index, so 36 indices make a 144-byte buffer; m_count is set first in the
  // initialiser list, so GetCount matches what was uploaded.
  desc.ByteWidth = static_cast<UINT>(sizeof(DWORD)) * m_count;
  desc.Usage = D3D11_USAGE_DEFAULT;
  desc.BindFlags = D3D11_BIND_INDEX_BUFFER;
  desc.CPUAccessFlags = 0;
  desc.MiscFlags = 0;
  desc.StructureByteStride = sizeof(DWORD);
  const D3D11_SUBRESOURCE_DATA data{indices.data(), 0, 0};
  const HRESULT hr = device->CreateBuffer(&desc, &data, &m_indexBuffer);
  if (FAILED(hr)) {
    throw COMException(hr, "Failed to create index buffer", __FILE__, "IndexBufferBindable::IndexBufferBindable",
                       __LINE__);
  }
}

void IndexBufferBindable::Bind(ID3D11DeviceContext* context) {
  context->IASetIndexBuffer(m_indexBuffer.Get(), DXGI_FORMAT_R32_UINT, 0);
}

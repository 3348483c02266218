/*
 * Uploads a fixed array of Vertex records at construction and binds it to input slot 0 at offset
 * 0.
 */
#include "bindable/vertex_buffer_bindable.h"

#include "engine/com_exception.h"

VertexBufferBindable::VertexBufferBindable(ID3D11Device* device, const std::vector<Vertex>& vertices) {
  D3D11_BUFFER_DESC desc{};
  // sizeof(Vertex) bytes per record; an empty vector asks the device for a zero-byte buffer.
  desc.ByteWidth = m_stride * static_cast<UINT>(vertices.size());
  desc.Usage = D3D11_USAGE_DEFAULT;
  desc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
  desc.CPUAccessFlags = 0;
  desc.MiscFlags = 0;
  desc.StructureByteStride = m_stride;
  const D3D11_SUBRESOURCE_DATA data{vertices.data(), 0, 0};
  const HRESULT hr = device->CreateBuffer(&desc, &data, &m_vertexBuffer);
  if (FAILED(hr)) {
    throw COMException(hr, "Failed to create vertex buffer", __FILE__, "VertexBufferBindable::VertexBufferBindable",
                       __LINE__);
  }
}

void VertexBufferBindable::Bind(ID3D11DeviceContext* context) {
  const UINT offset = 0;
  // The stride and offset are passed by address, and m_stride lives as long as the object does.
  context->IASetVertexBuffers(0, 1, m_vertexBuffer.GetAddressOf(), &m_stride, &offset);
}

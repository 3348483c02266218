#pragma once
// A GPU buffer of Vertex records for the standalone mesh. Copies share the buffer.
#include <vector>

#include "graphics/vertex.h"
#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"

class VertexBuffer {
 public:
  VertexBuffer() = default;
  VertexBuffer(const VertexBuffer&) = default;
  VertexBuffer& operator=(const VertexBuffer& other);

  // Replaces any buffer held; the device's result. No vertices fail as Direct3D
  // fails a buffer of no bytes.
  HRESULT Initialize(ID3D11Device* device, const std::vector<Vertex>& vertices);

  ID3D11Buffer* const* GetAddressOf() const { return m_buffer.GetAddressOf(); }
  UINT Stride() const { return m_stride; }

 private:
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_buffer;
  UINT m_stride = 0;
  UINT m_vertexCount = 0;
};

#pragma once
// A GPU buffer of 32-bit indices for the standalone mesh. Copies share the buffer.
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"

class IndexBuffer {
 public:
  IndexBuffer() = default;
  IndexBuffer(const IndexBuffer&) = default;
  IndexBuffer& operator=(const IndexBuffer& other);

  // Replaces any buffer held; the device's result. No indices fail as Direct3D
  // fails a buffer of no bytes.
  HRESULT Initialize(ID3D11Device* device, const std::vector<DWORD>& indices);

  ID3D11Buffer* Get() const { return m_buffer.Get(); }
  UINT IndexCount() const { return m_indexCount; }

 private:
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_buffer;
  UINT m_indexCount = 0;
};

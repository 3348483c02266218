#pragma once
// A Direct3D buffer. Default, immutable and dynamic buffers live in a GL
// buffer; a dynamic one also keeps the memory that Map hands out, sent whole on
// Unmap. A staging buffer lives in CPU memory only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/device_child.h"
#include "platform/d3d11/gl_buffer.h"

namespace d3d11_layer {

class Buffer final : public DeviceChild<ID3D11Buffer> {
 public:
  // `gl` is null for a staging buffer. `initialData` (may be null) holds
  // desc.ByteWidth bytes.
  Buffer(std::shared_ptr<const DeviceLink> link, const D3D11_BUFFER_DESC& desc,
         std::unique_ptr<gl_backend::GlBuffer> gl, const void* initialData);

  void GetType(D3D11_RESOURCE_DIMENSION* dimension) override;
  void GetDesc(D3D11_BUFFER_DESC* desc) override;

  const D3D11_BUFFER_DESC& Desc() const { return m_desc; }
  gl_backend::GlBuffer* Gl() const { return m_gl.get(); }

  HRESULT Map(D3D11_MAP mapType, D3D11_MAPPED_SUBRESOURCE* mapped);
  void Unmap();
  // Whole contents from a buffer of the same size, GPU or staging.
  void CopyFrom(const Buffer& source);

 private:
  D3D11_BUFFER_DESC m_desc;
  std::unique_ptr<gl_backend::GlBuffer> m_gl;
  std::vector<std::uint8_t> m_memory;
  bool m_mapped = false;
  bool m_mappedForWrite = false;
};

}  // namespace d3d11_layer

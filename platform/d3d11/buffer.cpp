/*
 * Implements the CPU side of Buffer. Dynamic and staging buffers get a CPU copy of ByteWidth bytes
 * when they are built. Map checks the usage and map type, then hands out that copy. Unmap uploads
 * the whole copy to the GL buffer, if there is one, after a map that writes. CopyFrom picks
 * GPU-to-GPU, upload, readback or memcpy depending on which side has a GL buffer. Map and Unmap
 * must be paired: a second Map before Unmap fails.
 */
#include "platform/d3d11/buffer.h"

#include <cstring>

namespace d3d11_layer {

Buffer::Buffer(std::shared_ptr<const DeviceLink> link, const D3D11_BUFFER_DESC& desc,
               std::unique_ptr<gl_backend::GlBuffer> gl, const void* initialData)
    : DeviceChild(std::move(link)), m_desc(desc), m_gl(std::move(gl)) {
  // Default and immutable buffers keep no CPU copy, so their m_memory stays empty and Map rejects
  // them.
  if (desc.Usage == D3D11_USAGE_DYNAMIC || desc.Usage == D3D11_USAGE_STAGING) {
    m_memory.resize(desc.ByteWidth);
    if (initialData != nullptr) std::memcpy(m_memory.data(), initialData, desc.ByteWidth);
  }
}

void Buffer::GetType(D3D11_RESOURCE_DIMENSION* dimension) {
  if (dimension != nullptr) *dimension = D3D11_RESOURCE_DIMENSION_BUFFER;
}

void Buffer::GetDesc(D3D11_BUFFER_DESC* desc) {
  if (desc != nullptr) *desc = m_desc;
}

HRESULT Buffer::Map(D3D11_MAP mapType, D3D11_MAPPED_SUBRESOURCE* mapped) {
  // Only one map may be open at a time; Unmap clears the flag.
  if (m_mapped) return E_INVALIDARG;
  bool writes = false;
  switch (m_desc.Usage) {
    case D3D11_USAGE_DYNAMIC:
      // A discard map hands out the same memory again, so it still holds the bytes from the
      // previous map.
      if (mapType == D3D11_MAP_WRITE_DISCARD) {
        writes = true;
      } else if (mapType == D3D11_MAP_WRITE_NO_OVERWRITE && (m_desc.BindFlags & D3D11_BIND_CONSTANT_BUFFER) == 0) {
        writes = true;
      } else {
        return E_INVALIDARG;
      }
      break;
    case D3D11_USAGE_STAGING: {
      const bool reads = mapType == D3D11_MAP_READ || mapType == D3D11_MAP_READ_WRITE;
      writes = mapType == D3D11_MAP_WRITE || mapType == D3D11_MAP_READ_WRITE;
      if (!reads && !writes) return E_INVALIDARG;
      if (reads && (m_desc.CPUAccessFlags & D3D11_CPU_ACCESS_READ) == 0) return E_INVALIDARG;
      if (writes && (m_desc.CPUAccessFlags & D3D11_CPU_ACCESS_WRITE) == 0) return E_INVALIDARG;
      break;
    }
    default: return E_INVALIDARG;
  }
  m_mapped = true;
  m_mappedForWrite = writes;
  // A buffer is one row, so both pitches are ByteWidth; for example, a 256-byte buffer reports
  // RowPitch 256 and DepthPitch 256.
  if (mapped != nullptr) *mapped = D3D11_MAPPED_SUBRESOURCE{m_memory.data(), m_desc.ByteWidth, m_desc.ByteWidth};
  return S_OK;
}

void Buffer::Unmap() {
  if (!m_mapped) return;
  m_mapped = false;
  // A read-only map uploads nothing, and a staging buffer has no GL buffer to upload to.
  if (m_mappedForWrite && m_gl != nullptr) m_gl->Replace(m_memory.data());
}

void Buffer::CopyFrom(const Buffer& source) {
  if (m_gl != nullptr && source.m_gl != nullptr) {
    m_gl->CopyFrom(*source.m_gl);
  } else if (m_gl != nullptr) {
    m_gl->Replace(source.m_memory.data());
  } else if (source.m_gl != nullptr) {
    source.m_gl->ReadInto(m_memory.data());
  } else {
    std::memcpy(m_memory.data(), source.m_memory.data(), m_memory.size());
  }
  // A dynamic buffer's next NO_OVERWRITE map must see the copied contents.
  if (m_gl != nullptr && !m_memory.empty()) m_gl->ReadInto(m_memory.data());
}

}  // namespace d3d11_layer

#pragma once
// A block of bytes with a reference count.
#include <cstdint>
#include <vector>

#include "platform/com/unknown.h"
#include "platform/d3d11/d3dcommon.h"

namespace d3d11_layer {

class Blob final : public RefCounted<ID3D10Blob> {
 public:
  explicit Blob(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}

  void* GetBufferPointer() override { return m_bytes.data(); }
  SIZE_T GetBufferSize() override { return m_bytes.size(); }

 private:
  std::vector<std::uint8_t> m_bytes;
};

}  // namespace d3d11_layer

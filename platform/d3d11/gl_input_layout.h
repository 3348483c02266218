#pragma once
// An input layout as GL vertex-attribute formats: each element at its
// semantic's location, reading from its input slot (a GL binding index).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3d11/gl_types.h"

namespace gl_backend {

class GlContext;

constexpr std::size_t kVertexBufferSlotCount = 16;

struct GlVertexAttribute {
  unsigned int location;
  unsigned int slot;
  unsigned int offset;
  int componentCount;
  GlEnum componentType;
  bool normalized;
  bool integer;
};

class GlInputLayout {
 public:
  // `slotDivisors[s]` is 0 for per-vertex slots, the instance step rate otherwise.
  GlInputLayout(std::shared_ptr<GlContext> context, std::vector<GlVertexAttribute> attributes,
                const std::array<unsigned int, kVertexBufferSlotCount>& slotDivisors);
  ~GlInputLayout();
  GlInputLayout(const GlInputLayout&) = delete;
  GlInputLayout& operator=(const GlInputLayout&) = delete;

  std::uint64_t Serial() const { return m_serial; }
  const std::vector<GlVertexAttribute>& Attributes() const { return m_attributes; }
  const std::array<unsigned int, kVertexBufferSlotCount>& SlotDivisors() const { return m_divisors; }
  // Bit s set when some element reads input slot s.
  std::uint32_t UsedSlots() const { return m_usedSlots; }

 private:
  std::shared_ptr<GlContext> m_context;
  std::uint64_t m_serial;
  std::vector<GlVertexAttribute> m_attributes;
  std::array<unsigned int, kVertexBufferSlotCount> m_divisors;
  std::uint32_t m_usedSlots = 0;
};

}  // namespace gl_backend

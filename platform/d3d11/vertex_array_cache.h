#pragma once
// Vertex-array objects by input layout: the attribute formats are set once per
// layout, and each VAO remembers which buffers it points at so a draw only
// rebinds what changed. Bounded; a VAO goes with its layout. The records live
// in storage reserved up front, so a layout first drawn in the middle of a
// level (a node that appears late) costs the frame no heap allocation.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/d3d11/gl_input_layout.h"
#include "platform/d3d11/gl_types.h"

namespace gl_backend {

struct VertexArrayBinding {
  std::uint64_t bufferSerial = 0;
  std::uint32_t offset = 0;
  std::uint32_t stride = 0;

  bool operator==(const VertexArrayBinding&) const = default;
};

struct VertexArray {
  GlName name = 0;
  std::uint64_t layoutSerial = 0;  // 0: the layout-less VAO
  std::uint32_t usedSlots = 0;
  std::array<VertexArrayBinding, kVertexBufferSlotCount> buffers{};
  std::uint64_t elementBufferSerial = 0;
  std::uint64_t lastUse = 0;
};

class VertexArrayCache {
 public:
  explicit VertexArrayCache(std::size_t capacity);

  // The VAO of `layout` (null: no vertex input), made on first use.
  VertexArray& Get(const GlInputLayout* layout);
  void ForgetLayout(std::uint64_t layoutSerial);
  void Clear(bool deleteObjects);

  std::size_t Size() const { return m_entries.size(); }
  std::size_t Capacity() const { return m_capacity; }
  // Changes whenever a VAO is deleted.
  std::uint64_t Generation() const { return m_generation; }

 private:
  static VertexArray Make(const GlInputLayout* layout);

  std::size_t m_capacity;
  std::uint64_t m_clock = 0;
  std::uint64_t m_generation = 0;
  // Never grows past its reserved capacity, so a record stays where it is until
  // one is erased, and every erase changes the generation.
  std::vector<VertexArray> m_entries;
};

}  // namespace gl_backend

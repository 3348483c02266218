/*
 * Up to `capacity` VAOs are kept in a flat vector searched by layout serial, each stamped with a
 * use counter. A miss on a full cache evicts the least recently used entry. Every deletion bumps
 * the generation, so code holding a VertexArray reference can tell that records may have moved.
 */
#include "platform/d3d11/vertex_array_cache.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace gl_backend {

VertexArrayCache::VertexArrayCache(std::size_t capacity) : m_capacity(capacity) { m_entries.reserve(capacity); }

VertexArray& VertexArrayCache::Get(const GlInputLayout* layout) {
  // A null layout maps to serial 0, the layout-less VAO, which is cached like any other entry.
  const std::uint64_t serial = layout != nullptr ? layout->Serial() : 0;
  ++m_clock;
  for (VertexArray& entry : m_entries) {
    if (entry.layoutSerial == serial) {
      entry.lastUse = m_clock;
      return entry;
    }
  }
  // Evicting before push_back keeps the size within the reserved capacity, so push_back never
  // reallocates.
  if (m_entries.size() >= m_capacity) {
    auto oldest = std::min_element(m_entries.begin(), m_entries.end(),
                                   [](const VertexArray& a, const VertexArray& b) { return a.lastUse < b.lastUse; });
    glDeleteVertexArrays(1, &oldest->name);
    ++m_generation;
    // Erasing shifts later records, which is why the generation changed just above.
    m_entries.erase(oldest);
  }
  m_entries.push_back(Make(layout));
  m_entries.back().lastUse = m_clock;
  return m_entries.back();
}

VertexArray VertexArrayCache::Make(const GlInputLayout* layout) {
  VertexArray vertexArray;
  glCreateVertexArrays(1, &vertexArray.name);
  // The layout-less VAO keeps serial 0 and enables no attributes.
  if (layout == nullptr) return vertexArray;
  vertexArray.layoutSerial = layout->Serial();
  vertexArray.usedSlots = layout->UsedSlots();
  const GLuint vao = vertexArray.name;
  for (const GlVertexAttribute& attribute : layout->Attributes()) {
    glEnableVertexArrayAttrib(vao, attribute.location);
    if (attribute.integer) {
      glVertexArrayAttribIFormat(vao, attribute.location, attribute.componentCount, attribute.componentType,
                                 attribute.offset);
    } else {
      glVertexArrayAttribFormat(vao, attribute.location, attribute.componentCount, attribute.componentType,
                                attribute.normalized ? GL_TRUE : GL_FALSE, attribute.offset);
    }
    glVertexArrayAttribBinding(vao, attribute.location, attribute.slot);
  }
  // Divisors are set only on slots the layout uses: usedSlots 0b101 sets slots 0 and 2.
  for (GLuint slot = 0; slot < kVertexBufferSlotCount; ++slot) {
    if ((vertexArray.usedSlots & (1u << slot)) != 0) {
      glVertexArrayBindingDivisor(vao, slot, layout->SlotDivisors()[slot]);
    }
  }
  return vertexArray;
}

void VertexArrayCache::ForgetLayout(std::uint64_t layoutSerial) {
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    if (it->layoutSerial == layoutSerial) {
      glDeleteVertexArrays(1, &it->name);
      ++m_generation;
      m_entries.erase(it);
      return;
    }
  }
}

// With false, the records are dropped without any GL call; the generation changes either way.
void VertexArrayCache::Clear(bool deleteObjects) {
  if (deleteObjects) {
    for (VertexArray& entry : m_entries) glDeleteVertexArrays(1, &entry.name);
  }
  m_entries.clear();
  ++m_generation;
}

}  // namespace gl_backend

/*
 * Keeps an input layout's attributes and per-slot divisors under a fresh object serial, computes
 * once which input slots any attribute reads, and on destruction tells the context's vertex-array
 * cache to forget what it built for that serial.
 */
#include "platform/d3d11/gl_input_layout.h"

#include "platform/d3d11/gl_context.h"
#include "platform/d3d11/vertex_array_cache.h"

namespace gl_backend {

GlInputLayout::GlInputLayout(std::shared_ptr<GlContext> context, std::vector<GlVertexAttribute> attributes,
                             const std::array<unsigned int, kVertexBufferSlotCount>& slotDivisors)
    : m_context(std::move(context)),
      m_serial(NextObjectSerial()),
      m_attributes(std::move(attributes)),
      m_divisors(slotDivisors) {
  // Attributes in slots 0 and 2 give 0b101; several attributes in one slot set its bit once.
  for (const GlVertexAttribute& attribute : m_attributes) m_usedSlots |= 1u << attribute.slot;
}

GlInputLayout::~GlInputLayout() {
  // The cache entries are dropped only if the context can still be made current.
  if (m_context->MakeCurrent()) m_context->VertexArrays().ForgetLayout(m_serial);
}

}  // namespace gl_backend

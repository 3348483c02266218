/*
 * Wraps one GL buffer object through direct-state-access calls, so nothing is bound to a target to
 * create, fill, read or copy it. Every method first makes the owning context current and does
 * nothing when that fails, which lets a buffer be released after its context is gone.
 */
#include "platform/d3d11/gl_buffer.h"

#include <epoxy/gl.h>

#include "platform/d3d11/gl_context.h"

namespace gl_backend {
namespace {

GLenum UsageHint(bool dynamic) { return dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW; }

}  // namespace

std::unique_ptr<GlBuffer> GlBuffer::Create(std::shared_ptr<GlContext> context, std::uint32_t size, bool dynamic,
                                           const void* data) {
  if (!context->MakeCurrent()) return nullptr;
  // Drains errors left by earlier calls, so the check after the allocation sees only its own
  // failure.
  while (glGetError() != GL_NO_ERROR) {
  }
  GlName name = 0;
  glCreateBuffers(1, &name);
  glNamedBufferData(name, size, data, UsageHint(dynamic));
  if (glGetError() != GL_NO_ERROR) {
    // The name exists even when storage could not be allocated, so it is deleted before null is
    // returned.
    glDeleteBuffers(1, &name);
    return nullptr;
  }
  return std::unique_ptr<GlBuffer>(new GlBuffer(std::move(context), name, size, dynamic));
}

GlBuffer::GlBuffer(std::shared_ptr<GlContext> context, GlName name, std::uint32_t size, bool dynamic)
    : m_context(std::move(context)), m_name(name), m_serial(NextObjectSerial()), m_size(size), m_dynamic(dynamic) {}

GlBuffer::~GlBuffer() {
  if (m_context->MakeCurrent()) glDeleteBuffers(1, &m_name);
}

void GlBuffer::Replace(const void* data) {
  if (!m_context->MakeCurrent()) return;
  // Orphaning first gives the driver fresh storage, so a draw still queued
  // with the old contents never makes this upload wait.
  glNamedBufferData(m_name, m_size, nullptr, UsageHint(m_dynamic));
  glNamedBufferSubData(m_name, 0, m_size, data);
}

void GlBuffer::ReadInto(void* destination) const {
  if (!m_context->MakeCurrent()) return;
  // `destination` must hold Size() bytes, as must `data` in Replace.
  glGetNamedBufferSubData(m_name, 0, m_size, destination);
}

void GlBuffer::CopyFrom(const GlBuffer& source) {
  if (!m_context->MakeCurrent()) return;
  // Copies the smaller of the two sizes: a 256-byte source into a 128-byte buffer copies 128
  // bytes.
  glCopyNamedBufferSubData(source.m_name, m_name, 0, 0, m_size < source.m_size ? m_size : source.m_size);
}

}  // namespace gl_backend

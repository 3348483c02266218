#pragma once
// A GL buffer object holding a Direct3D buffer's contents.
#include <cstdint>
#include <memory>

#include "platform/d3d11/gl_types.h"

namespace gl_backend {

class GlContext;

class GlBuffer {
 public:
  // Null when GL cannot allocate the storage. `data` may be null.
  static std::unique_ptr<GlBuffer> Create(std::shared_ptr<GlContext> context, std::uint32_t size, bool dynamic,
                                          const void* data);
  ~GlBuffer();
  GlBuffer(const GlBuffer&) = delete;
  GlBuffer& operator=(const GlBuffer&) = delete;

  GlName Name() const { return m_name; }
  std::uint64_t Serial() const { return m_serial; }
  std::uint32_t Size() const { return m_size; }

  // Replaces the whole contents. Draws already issued keep reading the old
  // contents: the storage is renamed rather than waited for.
  void Replace(const void* data);
  void ReadInto(void* destination) const;
  void CopyFrom(const GlBuffer& source);

 private:
  GlBuffer(std::shared_ptr<GlContext> context, GlName name, std::uint32_t size, bool dynamic);

  std::shared_ptr<GlContext> m_context;
  GlName m_name;
  std::uint64_t m_serial;
  std::uint32_t m_size;
  bool m_dynamic;
};

}  // namespace gl_backend

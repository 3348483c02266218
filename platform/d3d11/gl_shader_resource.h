#pragma once
// What a shader-resource view binds to a texture unit: the texture itself when
// the view covers all of it, otherwise a GL texture view of the chosen levels.
#include <cstdint>
#include <memory>

#include "platform/d3d11/gl_types.h"

namespace gl_backend {

class GlContext;
class GlTexture;

class GlShaderResource {
 public:
  static std::unique_ptr<GlShaderResource> Create(const GlTexture& texture, std::uint32_t firstLevel,
                                                  std::uint32_t levelCount);
  ~GlShaderResource();
  GlShaderResource(const GlShaderResource&) = delete;
  GlShaderResource& operator=(const GlShaderResource&) = delete;

  GlName Name() const { return m_name; }
  GlEnum Target() const { return m_target; }
  std::uint64_t Serial() const { return m_serial; }

  // Fills the levels below the view's first level from it.
  void GenerateMips();

 private:
  GlShaderResource(std::shared_ptr<GlContext> context, GlName name, GlEnum target, bool ownsName);
  // False, having done nothing, for what the CPU filter does not handle.
  bool GenerateMipsOnCpu();

  std::shared_ptr<GlContext> m_context;
  GlName m_name;
  GlEnum m_target;
  bool m_ownsName;
  std::uint64_t m_serial;
};

}  // namespace gl_backend

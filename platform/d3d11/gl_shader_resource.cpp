#include "platform/d3d11/gl_shader_resource.h"

#include <epoxy/gl.h>

#include "platform/d3d11/gl_context.h"
#include "platform/d3d11/gl_format.h"
#include "platform/d3d11/gl_texture.h"

namespace gl_backend {

std::unique_ptr<GlShaderResource> GlShaderResource::Create(const GlTexture& texture, std::uint32_t firstLevel,
                                                           std::uint32_t levelCount) {
  const std::shared_ptr<GlContext>& context = texture.Context();
  if (!context->MakeCurrent()) return nullptr;
  if (firstLevel == 0 && levelCount == texture.Shape().mipLevels) {
    return std::unique_ptr<GlShaderResource>(new GlShaderResource(context, texture.Name(), texture.Target(), false));
  }
  GlName view = 0;
  glGenTextures(1, &view);
  glTextureView(view, texture.Target(), texture.Name(), texture.Format().internalFormat, firstLevel, levelCount, 0,
                texture.Shape().Layers());
  return std::unique_ptr<GlShaderResource>(new GlShaderResource(context, view, texture.Target(), true));
}

GlShaderResource::GlShaderResource(std::shared_ptr<GlContext> context, GlName name, GlEnum target, bool ownsName)
    : m_context(std::move(context)),
      m_name(name),
      m_target(target),
      m_ownsName(ownsName),
      m_serial(NextObjectSerial()) {}

GlShaderResource::~GlShaderResource() {
  if (m_ownsName && m_context->MakeCurrent()) glDeleteTextures(1, &m_name);
}

void GlShaderResource::GenerateMips() {
  if (!m_context->MakeCurrent()) return;
  glGenerateTextureMipmap(m_name);
}

}  // namespace gl_backend

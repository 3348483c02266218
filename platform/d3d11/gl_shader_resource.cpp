/*
 * Builds what a shader-resource view binds. When the view covers every mip level, it reuses the
 * texture's own name without owning it. Otherwise it makes a GL texture view of the chosen levels
 * and deletes that view on destruction. GenerateMips fills the levels below the first, either with
 * a CPU bilinear filter for RGBA8 and sRGB RGBA8 textures when the context asks for CPU mips, or
 * with glGenerateTextureMipmap.
 */
#include "platform/d3d11/gl_shader_resource.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/d3d11/gl_context.h"
#include "platform/d3d11/gl_format.h"
#include "platform/d3d11/gl_texture.h"
#include "platform/d3d11/mip_filter.h"

namespace gl_backend {

std::unique_ptr<GlShaderResource> GlShaderResource::Create(const GlTexture& texture, std::uint32_t firstLevel,
                                                           std::uint32_t levelCount) {
  const std::shared_ptr<GlContext>& context = texture.Context();
  if (!context->MakeCurrent()) return nullptr;
  // A full-range view shares the texture's name; passing false for ownsName keeps the destructor
  // from deleting the texture itself.
  if (firstLevel == 0 && levelCount == texture.Shape().mipLevels) {
    return std::unique_ptr<GlShaderResource>(new GlShaderResource(context, texture.Name(), texture.Target(), false));
  }
  GlName view = 0;
  glGenTextures(1, &view);
  // The view covers every layer from 0 in the texture's own internal format. glTextureView takes a
  // name that was generated but never bound, so the name comes from glGenTextures rather than
  // glCreateTextures.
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
  // Falls back to the GPU path when the CPU path declines the format or target.
  if (m_context->Capabilities().mipsOnCpu && GenerateMipsOnCpu()) return;
  glGenerateTextureMipmap(m_name);
}

bool GlShaderResource::GenerateMipsOnCpu() {
  GLint internalFormat = 0;
  GLint base = 0;
  GLint maxLevel = 0;
  GLint levels = 0;
  glGetTextureParameteriv(m_name, GL_TEXTURE_BASE_LEVEL, &base);
  glGetTextureParameteriv(m_name, GL_TEXTURE_MAX_LEVEL, &maxLevel);
  glGetTextureParameteriv(m_name, GL_TEXTURE_IMMUTABLE_LEVELS, &levels);
  glGetTextureLevelParameteriv(m_name, base, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
  if (internalFormat != GL_RGBA8 && internalFormat != GL_SRGB8_ALPHA8) return false;
  if (levels <= 0 || base < 0) return false;  // storage this layer did not make
  // Stops at whichever is lower, the max level or the last allocated level. For example, base 0,
  // max level 1000 and 5 levels fills levels 1 to 4.
  const GLint last = std::min(maxLevel, levels - 1);
  if (base >= last) return true;  // no level below the first to fill

  GLint width = 0;
  GLint height = 0;
  GLint depth = 0;
  glGetTextureLevelParameteriv(m_name, base, GL_TEXTURE_WIDTH, &width);
  glGetTextureLevelParameteriv(m_name, base, GL_TEXTURE_HEIGHT, &height);
  glGetTextureLevelParameteriv(m_name, base, GL_TEXTURE_DEPTH, &depth);
  GLint layers = 0;
  switch (m_target) {
    case GL_TEXTURE_2D: layers = 1; break;
    case GL_TEXTURE_CUBE_MAP: layers = 6; break;
    case GL_TEXTURE_2D_ARRAY:
    // Array targets report their layer count as the level's depth.
    case GL_TEXTURE_CUBE_MAP_ARRAY: layers = depth; break;
    default: return false;
  }
  if (width <= 0 || height <= 0 || layers <= 0) return false;

  const bool srgb = internalFormat == GL_SRGB8_ALPHA8;
  // Reads the whole base level, all layers, as tightly packed bytes. Each pass then halves the
  // size: a 6x4 cube (6 layers) goes 6x4, then 3x2, then 1x1.
  std::vector<std::uint8_t> texels(std::size_t(width) * height * layers * 4);
  glGetTextureImage(m_name, base, GL_RGBA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(texels.size()), texels.data());
  for (GLint level = base + 1; level <= last; ++level) {
    // Each level is filtered from the one just made, not from the base.
    texels = NextMipLevelRgba8(texels, std::uint32_t(width), std::uint32_t(height), std::uint32_t(layers), srgb);
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
    // Cube and array levels are written as one 3D block covering every layer.
    if (m_target == GL_TEXTURE_2D) {
      glTextureSubImage2D(m_name, level, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    } else {
      glTextureSubImage3D(m_name, level, 0, 0, 0, width, height, layers, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    }
  }
  return true;
}

}  // namespace gl_backend

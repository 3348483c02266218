/*
 * Creates immutable GL 2D or cube-map storage for a Direct3D texture and moves subresource bytes
 * in and out of it. It converts between Direct3D row pitches and tight GL rows, and between the
 * two packings of 24-bit depth with 8-bit stencil. Create allocates the storage, checks for GL
 * errors, then uploads any initial data through Upload in Direct3D's subresource order. Upload and
 * CopyFrom keep the per-subresource uniform-stencil record in step: an upload forgets its
 * subresource's known stencil, and a copy takes the source's record. Destruction drops cached
 * framebuffers for the texture before deleting it.
 */
#include "platform/d3d11/gl_texture.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

#include "platform/d3d11/gl_context.h"
#include "platform/d3d11/gl_format.h"

namespace gl_backend {
namespace {

// Mip level size, never below 1. Width 10 is 2 at level 2, and at level 4 the shift gives 0, so
// the result is 1.
std::uint32_t LevelSize(std::uint32_t size, std::uint32_t level) {
  const std::uint32_t reduced = size >> level;
  return reduced == 0 ? 1 : reduced;
}

// Compressed formats count 4x4 blocks: width 10 with 16-byte blocks is 3 blocks, or 48 bytes.
std::uint32_t TightRowPitch(const GlTextureFormat& format, std::uint32_t width) {
  return format.compressed ? ((width + 3) / 4) * format.bytesPerBlock : width * format.bytesPerBlock;
}

std::uint32_t RowCount(const GlTextureFormat& format, std::uint32_t height) {
  return format.compressed ? (height + 3) / 4 : height;
}

// Direct3D packs D24_UNORM_S8_UINT with depth in the low 24 bits and stencil in
// the high 8; GL's UNSIGNED_INT_24_8 has depth in the high 24 bits.
std::uint32_t Direct3DDepthToGl(std::uint32_t value) { return (value << 8) | (value >> 24); }
// The inverse rotation. A GL word 0x12345678 (depth 0x123456, stencil 0x78) becomes 0x78123456.
std::uint32_t GlDepthToDirect3D(std::uint32_t value) { return (value >> 8) | (value << 24); }

}  // namespace

std::unique_ptr<GlTexture> GlTexture::Create(std::shared_ptr<GlContext> context, const GlTextureShape& shape,
                                             DXGI_FORMAT dxgiFormat, const GlSubresourceData* initialData) {
  const GlTextureFormat* format = GlTextureFormatOf(dxgiFormat);
  if (format == nullptr || !context->MakeCurrent()) return nullptr;
  // Drains errors left by earlier calls, so the check after allocation sees only errors from this
  // storage.
  while (glGetError() != GL_NO_ERROR) {
  }
  const GLenum target = shape.cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
  GlName name = 0;
  glCreateTextures(target, 1, &name);
  glTextureStorage2D(name, static_cast<GLsizei>(shape.mipLevels), format->internalFormat,
                     static_cast<GLsizei>(shape.width), static_cast<GLsizei>(shape.height));
  glTextureParameteri(name, GL_TEXTURE_BASE_LEVEL, 0);
  // Setting the max level to the last real level keeps the texture complete for sampling even with
  // fewer levels than a full chain.
  glTextureParameteri(name, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(shape.mipLevels) - 1);
  // Bad sizes, level counts or formats show up here; the partly made name is deleted and null is
  // returned.
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &name);
    return nullptr;
  }
  std::unique_ptr<GlTexture> texture(new GlTexture(std::move(context), name, target, shape, *format));
  if (initialData != nullptr) {
    for (std::uint32_t layer = 0; layer < shape.Layers(); ++layer) {
      for (std::uint32_t level = 0; level < shape.mipLevels; ++level) {
        // For example, face 2, level 1 of a 3-level cube reads entry 1 + 2*3 = 7.
        const GlSubresourceData& sub = initialData[level + layer * shape.mipLevels];
        texture->Upload(level, layer, sub.data, sub.rowPitch);
      }
    }
  }
  return texture;
}

GlTexture::GlTexture(std::shared_ptr<GlContext> context, GlName name, GlEnum target, const GlTextureShape& shape,
                     const GlTextureFormat& format)
    : m_context(std::move(context)),
      m_name(name),
      m_target(target),
      m_serial(NextObjectSerial()),
      m_shape(shape),
      m_format(&format),
      m_uniformStencil(std::size_t(shape.mipLevels) * shape.Layers(), std::uint8_t{0}) {}

GlTexture::~GlTexture() {
  if (!m_context->MakeCurrent()) return;
  m_context->Framebuffers().ForgetTexture(m_serial);
  glDeleteTextures(1, &m_name);
}

void GlTexture::Upload(std::uint32_t level, std::uint32_t layer, const void* data, std::uint32_t rowPitch) {
  if (!m_context->MakeCurrent()) return;
  // The upload replaces this subresource's stencil, so it no longer has a known uniform value.
  m_uniformStencil[SubresourceIndex(level, layer)].reset();
  const std::uint32_t width = LevelSize(m_shape.width, level);
  const std::uint32_t height = LevelSize(m_shape.height, level);
  const std::uint32_t tight = TightRowPitch(*m_format, width);
  const std::uint32_t rows = RowCount(*m_format, height);
  const auto* bytes = static_cast<const std::uint8_t*>(data);

  // Rows are repacked tightly when the caller's pitch has padding, and depth
  // values are turned into GL's packing.
  std::vector<std::uint8_t> repacked;
  // Depth-stencil data always goes through the copy, so its words can be rewritten without
  // touching the caller's buffer. For example, a 100-texel RGBA8 row with pitch 512 is packed to
  // 400 bytes.
  if (rowPitch != tight || m_format->depthStencil) {
    repacked.resize(static_cast<std::size_t>(tight) * rows);
    for (std::uint32_t row = 0; row < rows; ++row) {
      std::memcpy(repacked.data() + static_cast<std::size_t>(row) * tight,
                  bytes + static_cast<std::size_t>(row) * rowPitch, tight);
    }
    if (m_format->depthStencil) {
      // Each 4-byte word is one depth-stencil texel.
      for (std::size_t i = 0; i + 4 <= repacked.size(); i += 4) {
        std::uint32_t value;
        std::memcpy(&value, repacked.data() + i, 4);
        value = Direct3DDepthToGl(value);
        std::memcpy(repacked.data() + i, &value, 4);
      }
    }
    bytes = repacked.data();
  }

  const auto w = static_cast<GLsizei>(width);
  const auto h = static_cast<GLsizei>(height);
  const auto lvl = static_cast<GLint>(level);
  if (m_format->compressed) {
    const auto size = static_cast<GLsizei>(static_cast<std::size_t>(tight) * rows);
    // A cube face is addressed as the z offset of a one-deep 3D upload.
    if (m_shape.cube) {
      glCompressedTextureSubImage3D(m_name, lvl, 0, 0, static_cast<GLint>(layer), w, h, 1, m_format->internalFormat,
                                    size, bytes);
    } else {
      glCompressedTextureSubImage2D(m_name, lvl, 0, 0, w, h, m_format->internalFormat, size, bytes);
    }
    return;
  }
  if (m_shape.cube) {
    glTextureSubImage3D(m_name, lvl, 0, 0, static_cast<GLint>(layer), w, h, 1, m_format->pixelFormat,
                        m_format->pixelType, bytes);
  } else {
    glTextureSubImage2D(m_name, lvl, 0, 0, w, h, m_format->pixelFormat, m_format->pixelType, bytes);
  }
}

void GlTexture::Read(std::uint32_t level, std::uint32_t layer, void* destination, std::uint32_t rowPitch) const {
  if (!m_context->MakeCurrent()) return;
  const std::uint32_t width = LevelSize(m_shape.width, level);
  const std::uint32_t height = LevelSize(m_shape.height, level);
  const std::uint32_t tight = TightRowPitch(*m_format, width);
  const std::uint32_t rows = RowCount(*m_format, height);
  // GL returns tight rows. They are copied out afterwards, each tight bytes long, starting
  // rowPitch bytes apart in the destination.
  std::vector<std::uint8_t> packed(static_cast<std::size_t>(tight) * rows);
  const auto size = static_cast<GLsizei>(packed.size());
  const auto lvl = static_cast<GLint>(level);
  const auto zOffset = static_cast<GLint>(m_shape.cube ? layer : 0);
  if (m_format->compressed) {
    glGetCompressedTextureSubImage(m_name, lvl, 0, 0, zOffset, static_cast<GLsizei>(width),
                                   static_cast<GLsizei>(height), 1, size, packed.data());
  } else {
    glGetTextureSubImage(m_name, lvl, 0, 0, zOffset, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 1,
                         m_format->pixelFormat, m_format->pixelType, size, packed.data());
  }
  // Undoes Upload's rotation, so the caller gets Direct3D's packing.
  if (m_format->depthStencil) {
    for (std::size_t i = 0; i + 4 <= packed.size(); i += 4) {
      std::uint32_t value;
      std::memcpy(&value, packed.data() + i, 4);
      value = GlDepthToDirect3D(value);
      std::memcpy(packed.data() + i, &value, 4);
    }
  }
  auto* out = static_cast<std::uint8_t*>(destination);
  for (std::uint32_t row = 0; row < rows; ++row) {
    std::memcpy(out + static_cast<std::size_t>(row) * rowPitch, packed.data() + static_cast<std::size_t>(row) * tight,
                tight);
  }
}

void GlTexture::CopyFrom(const GlTexture& source) {
  if (!m_context->MakeCurrent()) return;
  // The destination's content becomes the source's, so its record of uniform stencil does too.
  m_uniformStencil = source.m_uniformStencil;
  for (std::uint32_t level = 0; level < m_shape.mipLevels; ++level) {
    // One call per mip level copies every layer at once, six for a cube.
    glCopyImageSubData(source.m_name, source.m_target, static_cast<GLint>(level), 0, 0, 0, m_name, m_target,
                       static_cast<GLint>(level), 0, 0, 0, static_cast<GLsizei>(LevelSize(m_shape.width, level)),
                       static_cast<GLsizei>(LevelSize(m_shape.height, level)), static_cast<GLsizei>(m_shape.Layers()));
  }
}

// The attachment carries the serial, so cached framebuffers can tell this texture from a later one
// that reuses the GL name.
GlAttachment GlTexture::AttachmentOf(std::uint32_t level, int layer) const {
  return GlAttachment{m_serial, m_name, static_cast<int>(level), layer};
}

}  // namespace gl_backend

#pragma once
// A GL texture with immutable storage holding a Direct3D 2D or cube texture.
// Subresources travel top row first in both directions; the mip chain's last
// level is set to the real number of levels so the texture is always complete.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/d3d11/dxgi.h"
#include "platform/d3d11/framebuffer_cache.h"
#include "platform/d3d11/gl_types.h"

namespace gl_backend {

class GlContext;
struct GlTextureFormat;

struct GlTextureShape {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t mipLevels = 1;
  bool cube = false;

  std::uint32_t Layers() const { return cube ? 6 : 1; }
};

struct GlSubresourceData {
  const void* data;
  std::uint32_t rowPitch;
};

class GlTexture {
 public:
  // `initialData`, when given, has one entry per subresource, mip levels of
  // layer 0 first. Null when GL refuses the storage.
  static std::unique_ptr<GlTexture> Create(std::shared_ptr<GlContext> context, const GlTextureShape& shape,
                                           DXGI_FORMAT format, const GlSubresourceData* initialData);
  ~GlTexture();
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  GlName Name() const { return m_name; }
  GlEnum Target() const { return m_target; }
  std::uint64_t Serial() const { return m_serial; }
  const GlTextureShape& Shape() const { return m_shape; }
  const GlTextureFormat& Format() const { return *m_format; }
  const std::shared_ptr<GlContext>& Context() const { return m_context; }

  void Upload(std::uint32_t level, std::uint32_t layer, const void* data, std::uint32_t rowPitch);
  void Read(std::uint32_t level, std::uint32_t layer, void* destination, std::uint32_t rowPitch) const;
  // Copies every subresource of a texture of the same shape and storage format.
  void CopyFrom(const GlTexture& source);

  // `layer` is the cube face, -1 for a 2D texture.
  GlAttachment AttachmentOf(std::uint32_t level, int layer) const;

  // The value every stencil texel of one subresource (the attached mip level
  // and cube face) holds, while one value is known to: from creation without
  // data (whose content Direct3D leaves undefined; zero is one such content) or
  // a stencil clear, until a draw, upload or copy writes that subresource's
  // stencil. Clearing its depth alone then may clear its stencil to that value
  // as well, which software rasterizers do far faster than a masked depth clear.
  std::optional<std::uint8_t> UniformStencil(const GlAttachment& subresource) const {
    return m_uniformStencil[SubresourceIndex(subresource)];
  }
  void NoteStencilCleared(const GlAttachment& subresource, std::uint8_t value) {
    m_uniformStencil[SubresourceIndex(subresource)] = value;
  }
  void NoteStencilWritten(const GlAttachment& subresource) { m_uniformStencil[SubresourceIndex(subresource)].reset(); }

 private:
  GlTexture(std::shared_ptr<GlContext> context, GlName name, GlEnum target, const GlTextureShape& shape,
            const GlTextureFormat& format);
  // Direct3D's order: the mip levels of layer 0 first.
  std::size_t SubresourceIndex(std::uint32_t level, std::uint32_t layer) const {
    return level + std::size_t(layer) * m_shape.mipLevels;
  }
  std::size_t SubresourceIndex(const GlAttachment& subresource) const {
    return SubresourceIndex(static_cast<std::uint32_t>(subresource.level),
                            subresource.layer < 0 ? 0u : static_cast<std::uint32_t>(subresource.layer));
  }

  std::shared_ptr<GlContext> m_context;
  GlName m_name;
  GlEnum m_target;
  std::uint64_t m_serial;
  GlTextureShape m_shape;
  const GlTextureFormat* m_format;
  // One entry per subresource, in SubresourceIndex's order.
  std::vector<std::optional<std::uint8_t>> m_uniformStencil;
};

}  // namespace gl_backend

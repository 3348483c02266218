#pragma once
// A Direct3D 2D (or cube) texture. GPU textures live in a GL texture; a
// staging texture lives in CPU memory, one tightly packed block per
// subresource, and is how pixels travel back to the CPU (CopyResource, then
// Map with D3D11_MAP_READ).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/device_child.h"
#include "platform/d3d11/gl_texture.h"

namespace d3d11_layer {

class Texture2D final : public DeviceChild<ID3D11Texture2D> {
 public:
  // A GPU texture; `desc` is resolved (real mip count).
  Texture2D(std::shared_ptr<const DeviceLink> link, const D3D11_TEXTURE2D_DESC& desc,
            std::unique_ptr<gl_backend::GlTexture> gl);
  // A staging texture, filled from `initialData` when given.
  Texture2D(std::shared_ptr<const DeviceLink> link, const D3D11_TEXTURE2D_DESC& desc,
            const D3D11_SUBRESOURCE_DATA* initialData);

  void GetType(D3D11_RESOURCE_DIMENSION* dimension) override;
  void GetDesc(D3D11_TEXTURE2D_DESC* desc) override;

  const D3D11_TEXTURE2D_DESC& Desc() const { return m_desc; }
  gl_backend::GlTexture* Gl() const { return m_gl.get(); }
  bool IsStaging() const { return m_gl == nullptr; }
  UINT SubresourceCount() const { return m_desc.MipLevels * m_desc.ArraySize; }

  HRESULT Map(UINT subresource, D3D11_MAP mapType, D3D11_MAPPED_SUBRESOURCE* mapped);
  void Unmap(UINT subresource);
  // Every subresource from a texture of the same size and format, GPU or staging.
  void CopyFrom(const Texture2D& source);

 private:
  struct Subresource {
    std::size_t offset;
    UINT rowPitch;
    UINT depthPitch;
  };

  Subresource Locate(UINT subresource) const;

  D3D11_TEXTURE2D_DESC m_desc;
  std::unique_ptr<gl_backend::GlTexture> m_gl;
  std::vector<std::uint8_t> m_memory;
  std::vector<bool> m_mapped;
};

}  // namespace d3d11_layer

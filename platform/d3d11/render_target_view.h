#pragma once
// A render-target view: one mip level (and face) of a texture, as an FBO
// colour attachment.
#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/device_child.h"
#include "platform/d3d11/framebuffer_cache.h"
#include "platform/d3d11/texture_2d.h"

namespace d3d11_layer {

class RenderTargetView final : public DeviceChild<ID3D11RenderTargetView> {
 public:
  RenderTargetView(std::shared_ptr<const DeviceLink> link, Texture2D* texture,
                   const D3D11_RENDER_TARGET_VIEW_DESC& desc);

  void GetResource(ID3D11Resource** resource) override;
  void GetDesc(D3D11_RENDER_TARGET_VIEW_DESC* desc) override;

  Texture2D* Texture() const { return m_texture.Get(); }
  const gl_backend::GlAttachment& Attachment() const { return m_attachment; }

 private:
  Microsoft::WRL::ComPtr<Texture2D> m_texture;
  D3D11_RENDER_TARGET_VIEW_DESC m_desc;
  gl_backend::GlAttachment m_attachment;
};

}  // namespace d3d11_layer

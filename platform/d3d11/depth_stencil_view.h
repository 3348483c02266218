#pragma once
// A depth-stencil view: one mip level of a D24S8 texture (typeless or not), as
// an FBO depth-stencil attachment.
#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/device_child.h"
#include "platform/d3d11/framebuffer_cache.h"
#include "platform/d3d11/texture_2d.h"

namespace d3d11_layer {

class DepthStencilView final : public DeviceChild<ID3D11DepthStencilView> {
 public:
  DepthStencilView(std::shared_ptr<const DeviceLink> link, Texture2D* texture,
                   const D3D11_DEPTH_STENCIL_VIEW_DESC& desc);

  void GetResource(ID3D11Resource** resource) override;
  void GetDesc(D3D11_DEPTH_STENCIL_VIEW_DESC* desc) override;

  Texture2D* Texture() const { return m_texture.Get(); }
  const gl_backend::GlAttachment& Attachment() const { return m_attachment; }

 private:
  Microsoft::WRL::ComPtr<Texture2D> m_texture;
  D3D11_DEPTH_STENCIL_VIEW_DESC m_desc;
  gl_backend::GlAttachment m_attachment;
};

}  // namespace d3d11_layer

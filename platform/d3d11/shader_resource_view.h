#pragma once
// A shader-resource view: the levels of a 2D or cube texture a shader samples
// through the texture unit of its slot.
#include <memory>

#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/device_child.h"
#include "platform/d3d11/gl_shader_resource.h"
#include "platform/d3d11/texture_2d.h"

namespace d3d11_layer {

class ShaderResourceView final : public DeviceChild<ID3D11ShaderResourceView> {
 public:
  ShaderResourceView(std::shared_ptr<const DeviceLink> link, Texture2D* texture,
                     const D3D11_SHADER_RESOURCE_VIEW_DESC& desc, std::unique_ptr<gl_backend::GlShaderResource> gl);

  void GetResource(ID3D11Resource** resource) override;
  void GetDesc(D3D11_SHADER_RESOURCE_VIEW_DESC* desc) override;

  Texture2D* Texture() const { return m_texture.Get(); }
  gl_backend::GlShaderResource* Gl() const { return m_gl.get(); }

 private:
  Microsoft::WRL::ComPtr<Texture2D> m_texture;
  D3D11_SHADER_RESOURCE_VIEW_DESC m_desc;
  std::unique_ptr<gl_backend::GlShaderResource> m_gl;
};

}  // namespace d3d11_layer

/*
 * A view holds a counted reference to its texture, a copy of its description and the GL resource
 * it owns.
 */
#include "platform/d3d11/shader_resource_view.h"

namespace d3d11_layer {

ShaderResourceView::ShaderResourceView(std::shared_ptr<const DeviceLink> link, Texture2D* texture,
                                       const D3D11_SHADER_RESOURCE_VIEW_DESC& desc,
                                       std::unique_ptr<gl_backend::GlShaderResource> gl)
    : DeviceChild(std::move(link)), m_texture(texture), m_desc(desc), m_gl(std::move(gl)) {}

void ShaderResourceView::GetResource(ID3D11Resource** resource) {
  if (resource == nullptr) return;
  // The reference is added before handing the pointer out, so the caller owns one reference and
  // must release it.
  m_texture->AddRef();
  *resource = m_texture.Get();
}

void ShaderResourceView::GetDesc(D3D11_SHADER_RESOURCE_VIEW_DESC* desc) {
  if (desc != nullptr) *desc = m_desc;
}

}  // namespace d3d11_layer

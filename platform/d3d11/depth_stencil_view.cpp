/*
 * Builds a depth-stencil view and works out its GL attachment once, at construction, from the
 * view's mip and, for a cube, its face. It also hands out its texture with a new reference.
 */
#include "platform/d3d11/depth_stencil_view.h"

namespace d3d11_layer {

DepthStencilView::DepthStencilView(std::shared_ptr<const DeviceLink> link, Texture2D* texture,
                                   const D3D11_DEPTH_STENCIL_VIEW_DESC& desc)
    : DeviceChild(std::move(link)), m_texture(texture), m_desc(desc) {
  if (desc.ViewDimension == D3D11_DSV_DIMENSION_TEXTURE2DARRAY) {
    // On a cube texture the first array slice picks the face; other textures pass -1 as the face.
    const int face = texture->Gl()->Shape().cube ? static_cast<int>(desc.Texture2DArray.FirstArraySlice) : -1;
    m_attachment = texture->Gl()->AttachmentOf(desc.Texture2DArray.MipSlice, face);
  } else {
    m_attachment = texture->Gl()->AttachmentOf(desc.Texture2D.MipSlice, -1);
  }
}

void DepthStencilView::GetResource(ID3D11Resource** resource) {
  if (resource == nullptr) return;
  // The reference added here belongs to the caller, as COM getters require.
  m_texture->AddRef();
  *resource = m_texture.Get();
}

void DepthStencilView::GetDesc(D3D11_DEPTH_STENCIL_VIEW_DESC* desc) {
  if (desc != nullptr) *desc = m_desc;
}

}  // namespace d3d11_layer

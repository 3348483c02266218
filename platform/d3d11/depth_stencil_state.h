#pragma once
// A depth-stencil state object: its description and the back end's translation of it.
#include <memory>

#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/device_child.h"
#include "platform/d3d11/gl_depth_stencil_state.h"

namespace d3d11_layer {

class DepthStencilState final : public DeviceChild<ID3D11DepthStencilState> {
 public:
  DepthStencilState(std::shared_ptr<const DeviceLink> link, const D3D11_DEPTH_STENCIL_DESC& desc)
      : DeviceChild(std::move(link)), m_desc(desc), m_gl(desc) {}

  void GetDesc(D3D11_DEPTH_STENCIL_DESC* desc) override {
    if (desc != nullptr) *desc = m_desc;
  }

  const gl_backend::GlDepthStencilState& Gl() const { return m_gl; }

 private:
  D3D11_DEPTH_STENCIL_DESC m_desc;
  gl_backend::GlDepthStencilState m_gl;
};

}  // namespace d3d11_layer

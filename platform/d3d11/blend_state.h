#pragma once
// A blend state object: its description and the back end's translation of it.
#include <memory>

#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/device_child.h"
#include "platform/d3d11/gl_blend_state.h"

namespace d3d11_layer {

class BlendState final : public DeviceChild<ID3D11BlendState> {
 public:
  BlendState(std::shared_ptr<const DeviceLink> link, const D3D11_BLEND_DESC& desc)
      : DeviceChild(std::move(link)), m_desc(desc), m_gl(desc) {}

  void GetDesc(D3D11_BLEND_DESC* desc) override {
    if (desc != nullptr) *desc = m_desc;
  }

  const gl_backend::GlBlendState& Gl() const { return m_gl; }

 private:
  D3D11_BLEND_DESC m_desc;
  gl_backend::GlBlendState m_gl;
};

}  // namespace d3d11_layer

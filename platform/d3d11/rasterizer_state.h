#pragma once
// A rasterizer state object: its description and the back end's translation of it.
#include <memory>

#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/device_child.h"
#include "platform/d3d11/gl_rasterizer_state.h"

namespace d3d11_layer {

class RasterizerState final : public DeviceChild<ID3D11RasterizerState> {
 public:
  RasterizerState(std::shared_ptr<const DeviceLink> link, const D3D11_RASTERIZER_DESC& desc)
      : DeviceChild(std::move(link)), m_desc(desc), m_gl(desc) {}

  void GetDesc(D3D11_RASTERIZER_DESC* desc) override {
    if (desc != nullptr) *desc = m_desc;
  }

  const gl_backend::GlRasterizerState& Gl() const { return m_gl; }

 private:
  D3D11_RASTERIZER_DESC m_desc;
  gl_backend::GlRasterizerState m_gl;
};

}  // namespace d3d11_layer

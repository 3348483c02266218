#pragma once
// A depth-stencil state object: its description and the back end's translation of it.
#include "platform/com/unknown.h"
#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/gl_depth_stencil_state.h"

namespace d3d11_layer {

class DepthStencilState final : public RefCounted<ID3D11DepthStencilState> {
 public:
  explicit DepthStencilState(const D3D11_DEPTH_STENCIL_DESC& desc) : m_desc(desc), m_gl(desc) {}

  void GetDesc(D3D11_DEPTH_STENCIL_DESC* desc) override {
    if (desc != nullptr) *desc = m_desc;
  }

  const gl_backend::GlDepthStencilState& Gl() const { return m_gl; }

 private:
  D3D11_DEPTH_STENCIL_DESC m_desc;
  gl_backend::GlDepthStencilState m_gl;
};

}  // namespace d3d11_layer

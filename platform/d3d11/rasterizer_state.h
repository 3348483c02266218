#pragma once
// A rasterizer state object: its description and the back end's translation of it.
#include "platform/com/unknown.h"
#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/gl_rasterizer_state.h"

namespace d3d11_layer {

class RasterizerState final : public RefCounted<ID3D11RasterizerState> {
 public:
  explicit RasterizerState(const D3D11_RASTERIZER_DESC& desc) : m_desc(desc), m_gl(desc) {}

  void GetDesc(D3D11_RASTERIZER_DESC* desc) override {
    if (desc != nullptr) *desc = m_desc;
  }

  const gl_backend::GlRasterizerState& Gl() const { return m_gl; }

 private:
  D3D11_RASTERIZER_DESC m_desc;
  gl_backend::GlRasterizerState m_gl;
};

}  // namespace d3d11_layer

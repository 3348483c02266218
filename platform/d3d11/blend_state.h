#pragma once
// A blend state object: its description and the back end's translation of it.
#include "platform/com/unknown.h"
#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/gl_blend_state.h"

namespace d3d11_layer {

class BlendState final : public RefCounted<ID3D11BlendState> {
 public:
  explicit BlendState(const D3D11_BLEND_DESC& desc) : m_desc(desc), m_gl(desc) {}

  void GetDesc(D3D11_BLEND_DESC* desc) override {
    if (desc != nullptr) *desc = m_desc;
  }

  const gl_backend::GlBlendState& Gl() const { return m_gl; }

 private:
  D3D11_BLEND_DESC m_desc;
  gl_backend::GlBlendState m_gl;
};

}  // namespace d3d11_layer

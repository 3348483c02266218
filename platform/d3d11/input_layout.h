#pragma once
// An input layout: its elements as GL vertex-attribute formats.
#include <memory>

#include "platform/com/unknown.h"
#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/gl_input_layout.h"

namespace d3d11_layer {

class InputLayout final : public RefCounted<ID3D11InputLayout> {
 public:
  explicit InputLayout(std::unique_ptr<gl_backend::GlInputLayout> gl) : m_gl(std::move(gl)) {}

  const gl_backend::GlInputLayout* Gl() const { return m_gl.get(); }

 private:
  std::unique_ptr<gl_backend::GlInputLayout> m_gl;
};

}  // namespace d3d11_layer

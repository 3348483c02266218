/*
 * Wraps the GL back end's input layout in the device-child interface the engine receives. The
 * wrapper owns the GL layout, and Gl() lends it out; the pointer stays valid while the wrapper
 * lives.
 */
#pragma once
// An input layout: its elements as GL vertex-attribute formats.
#include <memory>

#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/device_child.h"
#include "platform/d3d11/gl_input_layout.h"

namespace d3d11_layer {

class InputLayout final : public DeviceChild<ID3D11InputLayout> {
 public:
  InputLayout(std::shared_ptr<const DeviceLink> link, std::unique_ptr<gl_backend::GlInputLayout> gl)
      : DeviceChild(std::move(link)), m_gl(std::move(gl)) {}

  const gl_backend::GlInputLayout* Gl() const { return m_gl.get(); }

 private:
  std::unique_ptr<gl_backend::GlInputLayout> m_gl;
};

}  // namespace d3d11_layer

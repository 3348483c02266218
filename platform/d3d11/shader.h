#pragma once
// A shader object of one stage: the separable GL program compiled from its
// GLSL source. The same class serves the three stages' interfaces. Shader
// objects made from the same source share one program, as a driver's shader
// cache shares compiled code: the program lives as long as the device keeps
// it or a shader object holds it.
#include <memory>

#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/device_child.h"
#include "platform/d3d11/gl_program.h"

namespace d3d11_layer {

template <typename Interface>
class Shader final : public DeviceChild<Interface> {
 public:
  Shader(std::shared_ptr<const DeviceLink> link, std::shared_ptr<const gl_backend::GlProgram> program)
      : DeviceChild<Interface>(std::move(link)), m_program(std::move(program)) {}

  const gl_backend::GlProgram* Gl() const { return m_program.get(); }

 private:
  std::shared_ptr<const gl_backend::GlProgram> m_program;
};

using VertexShaderObject = Shader<ID3D11VertexShader>;
using GeometryShaderObject = Shader<ID3D11GeometryShader>;
using PixelShaderObject = Shader<ID3D11PixelShader>;

}  // namespace d3d11_layer

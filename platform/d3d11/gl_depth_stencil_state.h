#pragma once
// A Direct3D depth-stencil description translated once into GL's terms.
#include <cstdint>

#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/gl_types.h"

namespace gl_backend {

struct GlStencilFace {
  GlEnum stencilFail = 0;
  GlEnum depthFail = 0;
  GlEnum pass = 0;
  GlEnum function = 0;
};

class GlDepthStencilState {
 public:
  // `desc` has been validated.
  explicit GlDepthStencilState(const D3D11_DEPTH_STENCIL_DESC& desc);

  std::uint64_t Serial() const { return m_serial; }
  bool DepthTest() const { return m_depthTest; }
  bool DepthWrite() const { return m_depthWrite; }
  GlEnum DepthFunction() const { return m_depthFunction; }
  bool StencilTest() const { return m_stencilTest; }
  std::uint8_t StencilReadMask() const { return m_readMask; }
  std::uint8_t StencilWriteMask() const { return m_writeMask; }
  const GlStencilFace& Front() const { return m_front; }
  const GlStencilFace& Back() const { return m_back; }
  // Whether a draw under this state can change a stencil value; asked before every draw.
  bool WritesStencil() const { return m_writesStencil; }

 private:
  std::uint64_t m_serial;
  bool m_depthTest;
  bool m_depthWrite;
  GlEnum m_depthFunction;
  bool m_stencilTest;
  std::uint8_t m_readMask;
  std::uint8_t m_writeMask;
  GlStencilFace m_front;
  GlStencilFace m_back;
  bool m_writesStencil;
};

}  // namespace gl_backend

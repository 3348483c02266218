/*
 * Translates a validated Direct3D depth-stencil description into GL enums once, at creation, and
 * works out in advance whether a draw under it can change stencil values. Front and back faces are
 * translated the same way, and comparisons go through GlComparisonOf, which the samplers also use.
 */
#include "platform/d3d11/gl_depth_stencil_state.h"

#include <epoxy/gl.h>

#include "platform/d3d11/gl_sampler.h"

namespace gl_backend {
namespace {

GLenum StencilOperation(D3D11_STENCIL_OP operation) {
  switch (operation) {
    case D3D11_STENCIL_OP_KEEP: return GL_KEEP;
    case D3D11_STENCIL_OP_ZERO: return GL_ZERO;
    case D3D11_STENCIL_OP_REPLACE: return GL_REPLACE;
    // Direct3D's saturating operations map to GL's clamping INCR and DECR; its plain INCR and DECR
    // wrap, as GL's _WRAP forms do.
    case D3D11_STENCIL_OP_INCR_SAT: return GL_INCR;
    case D3D11_STENCIL_OP_DECR_SAT: return GL_DECR;
    case D3D11_STENCIL_OP_INVERT: return GL_INVERT;
    case D3D11_STENCIL_OP_INCR: return GL_INCR_WRAP;
    case D3D11_STENCIL_OP_DECR: return GL_DECR_WRAP;
  }
  return GL_KEEP;
}

GlStencilFace Translate(const D3D11_DEPTH_STENCILOP_DESC& desc) {
  return GlStencilFace{StencilOperation(desc.StencilFailOp), StencilOperation(desc.StencilDepthFailOp),
                       StencilOperation(desc.StencilPassOp), GlComparisonOf(desc.StencilFunc)};
}

bool ChangesStencil(const GlStencilFace& face) {
  return face.stencilFail != GL_KEEP || face.depthFail != GL_KEEP || face.pass != GL_KEEP;
}

}  // namespace

GlDepthStencilState::GlDepthStencilState(const D3D11_DEPTH_STENCIL_DESC& desc)
    : m_serial(NextObjectSerial()),
      m_depthTest(desc.DepthEnable != FALSE),
      m_depthWrite(desc.DepthEnable != FALSE && desc.DepthWriteMask == D3D11_DEPTH_WRITE_MASK_ALL),
      m_depthFunction(GlComparisonOf(desc.DepthFunc)),
      m_stencilTest(desc.StencilEnable != FALSE),
      m_readMask(desc.StencilReadMask),
      m_writeMask(desc.StencilWriteMask),
      m_front(Translate(desc.FrontFace)),
      m_back(Translate(desc.BackFace)),
      m_writesStencil(m_stencilTest && m_writeMask != 0 && (ChangesStencil(m_front) || ChangesStencil(m_back))) {}

}  // namespace gl_backend

/*
 * Turns a validated Direct3D blend description into eight GL per-target blend records once, at
 * creation, so drawing only copies stored enums. Factor and Operation map each Direct3D enum to
 * its GL counterpart, and Translate applies them to one target. The constructor picks which target
 * description feeds each of the eight slots and stamps the state with a fresh serial, which the
 * drawer compares to skip resending an unchanged state.
 */
#include "platform/d3d11/gl_blend_state.h"

#include <epoxy/gl.h>

namespace gl_backend {
namespace {

GLenum Factor(D3D11_BLEND blend) {
  switch (blend) {
    case D3D11_BLEND_ZERO: return GL_ZERO;
    case D3D11_BLEND_ONE: return GL_ONE;
    case D3D11_BLEND_SRC_COLOR: return GL_SRC_COLOR;
    case D3D11_BLEND_INV_SRC_COLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3D11_BLEND_SRC_ALPHA: return GL_SRC_ALPHA;
    case D3D11_BLEND_INV_SRC_ALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3D11_BLEND_DEST_ALPHA: return GL_DST_ALPHA;
    case D3D11_BLEND_INV_DEST_ALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3D11_BLEND_DEST_COLOR: return GL_DST_COLOR;
    case D3D11_BLEND_INV_DEST_COLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3D11_BLEND_SRC_ALPHA_SAT: return GL_SRC_ALPHA_SATURATE;
    case D3D11_BLEND_BLEND_FACTOR: return GL_CONSTANT_COLOR;
    case D3D11_BLEND_INV_BLEND_FACTOR: return GL_ONE_MINUS_CONSTANT_COLOR;
    case D3D11_BLEND_SRC1_COLOR: return GL_SRC1_COLOR;
    case D3D11_BLEND_INV_SRC1_COLOR: return GL_ONE_MINUS_SRC1_COLOR;
    case D3D11_BLEND_SRC1_ALPHA: return GL_SRC1_ALPHA;
    case D3D11_BLEND_INV_SRC1_ALPHA: return GL_ONE_MINUS_SRC1_ALPHA;
  }
  // A value that no case matches falls back to GL_ONE, which is still a legal GL factor.
  return GL_ONE;
}

GLenum Operation(D3D11_BLEND_OP operation) {
  switch (operation) {
    case D3D11_BLEND_OP_ADD: return GL_FUNC_ADD;
    case D3D11_BLEND_OP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case D3D11_BLEND_OP_REV_SUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case D3D11_BLEND_OP_MIN: return GL_MIN;
    case D3D11_BLEND_OP_MAX: return GL_MAX;
  }
  // Likewise, an unmatched operation becomes plain addition.
  return GL_FUNC_ADD;
}

GlTargetBlend Translate(const D3D11_RENDER_TARGET_BLEND_DESC& desc) {
  GlTargetBlend target;
  // BOOL may hold any non-zero value for true, so the test is against FALSE rather than TRUE.
  target.enabled = desc.BlendEnable != FALSE;
  target.sourceColor = Factor(desc.SrcBlend);
  target.destinationColor = Factor(desc.DestBlend);
  target.colorOperation = Operation(desc.BlendOp);
  target.sourceAlpha = Factor(desc.SrcBlendAlpha);
  target.destinationAlpha = Factor(desc.DestBlendAlpha);
  target.alphaOperation = Operation(desc.BlendOpAlpha);
  // Only the low four bits matter: the drawer reads bit 1 as red, 2 as green, 4 as blue and 8 as
  // alpha.
  target.writeMask = desc.RenderTargetWriteMask;
  return target;
}

}  // namespace

GlBlendState::GlBlendState(const D3D11_BLEND_DESC& desc)
    : m_serial(NextObjectSerial()), m_alphaToCoverage(desc.AlphaToCoverageEnable != FALSE) {
  for (std::size_t i = 0; i < m_targets.size(); ++i) {
    // Without independent blending every target follows target 0.
    m_targets[i] = Translate(desc.IndependentBlendEnable != FALSE ? desc.RenderTarget[i] : desc.RenderTarget[0]);
  }
}

}  // namespace gl_backend

#include "platform/d3d11/gl_rasterizer_state.h"

#include <epoxy/gl.h>

namespace gl_backend {
namespace {

// With the upper-left clip origin GL judges winding as it appears with y
// running down the target, the way Direct3D does, so the two agree.
constexpr GLenum kDirect3DClockwise = GL_CW;
constexpr GLenum kDirect3DCounterClockwise = GL_CCW;

}  // namespace

GlRasterizerState::GlRasterizerState(const D3D11_RASTERIZER_DESC& desc)
    : m_serial(NextObjectSerial()),
      m_polygonMode(desc.FillMode == D3D11_FILL_WIREFRAME ? GL_LINE : GL_FILL),
      m_cull(desc.CullMode != D3D11_CULL_NONE),
      m_cullFace(desc.CullMode == D3D11_CULL_FRONT ? GL_FRONT : GL_BACK),
      m_frontFace(desc.FrontCounterClockwise != FALSE ? kDirect3DCounterClockwise : kDirect3DClockwise),
      m_depthOffset(desc.DepthBias != 0 || desc.SlopeScaledDepthBias != 0.0f),
      m_offsetUnits(static_cast<float>(desc.DepthBias)),
      m_offsetFactor(desc.SlopeScaledDepthBias),
      m_offsetClamp(desc.DepthBiasClamp),
      m_depthClamp(desc.DepthClipEnable == FALSE),
      m_scissor(desc.ScissorEnable != FALSE) {}

}  // namespace gl_backend

/*
 * Builds, field by field from a zeroed struct, the depth-stencil and rasterizer descriptions from
 * which the renderer makes its start states.
 */
#include "engine/d3d_renderer11/start_states.h"

D3D11_DEPTH_STENCIL_DESC StartDepthStencilDesc() {
  D3D11_DEPTH_STENCIL_DESC desc{};
  desc.DepthEnable = TRUE;
  desc.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ALL;
  desc.DepthFunc = D3D11_COMPARISON_LESS;
  desc.StencilEnable = TRUE;
  desc.StencilReadMask = 0xFF;
  desc.StencilWriteMask = 0xFF;
  // Fields in order: fail, depth-fail, pass, function; only a depth failure changes the stencil,
  // by +1 on front faces and -1 on back faces.
  desc.FrontFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_INCR, D3D11_STENCIL_OP_KEEP, D3D11_COMPARISON_ALWAYS};
  desc.BackFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_DECR, D3D11_STENCIL_OP_KEEP, D3D11_COMPARISON_ALWAYS};
  return desc;
}

D3D11_RASTERIZER_DESC StartRasterizerDesc() {
  D3D11_RASTERIZER_DESC desc{};
  desc.FillMode = D3D11_FILL_SOLID;
  desc.CullMode = D3D11_CULL_BACK;
  desc.FrontCounterClockwise = FALSE;
  desc.DepthBias = 0;
  desc.DepthBiasClamp = 0.0f;
  desc.SlopeScaledDepthBias = 0.0f;
  desc.DepthClipEnable = TRUE;
  desc.ScissorEnable = FALSE;
  desc.MultisampleEnable = FALSE;
  desc.AntialiasedLineEnable = FALSE;
  return desc;
}

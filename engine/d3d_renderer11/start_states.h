#pragma once
// The depth-stencil and rasterizer states the renderer binds at start. The
// bindables' default constructors build the same states from these, so a
// drawable that rebinds a default state restores exactly what the renderer set.
#include "platform/d3d11/d3d11.h"

// Depth test less with writes; stencil always passes, counting depth failures
// up on front faces and down on back faces (wrapping).
D3D11_DEPTH_STENCIL_DESC StartDepthStencilDesc();

// Solid, back faces culled, clockwise front faces, depth clip on.
D3D11_RASTERIZER_DESC StartRasterizerDesc();

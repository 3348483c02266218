#pragma once
// The smoke pipeline's three constant buffers: the world matrix of the vertex
// stage, the eye and the atlas frame size of the geometry and pixel stages,
// and the geometry stage's view x projection. Matrices are stored transposed.
#include <cstddef>

#include "platform/math/directx_math.h"

struct CB_VS_World {
  DirectX::XMFLOAT4X4 world;
};

struct CB_GS_Billboard {
  // The camera's world position, w = 1.
  DirectX::XMFLOAT4 eyePosition;
  // (1 / atlas columns, 1 / atlas rows, 0, 0).
  DirectX::XMFLOAT4 atlasInverseSize;
};

struct CB_GS_ViewProjection {
  DirectX::XMFLOAT4X4 viewProjection;
};

static_assert(sizeof(CB_VS_World) == 64);
static_assert(sizeof(CB_GS_Billboard) == 32);
static_assert(offsetof(CB_GS_Billboard, atlasInverseSize) == 16);
static_assert(sizeof(CB_GS_ViewProjection) == 64);

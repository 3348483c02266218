#pragma once
// One smoke particle as the geometry pipeline draws it (24 bytes): its world
// position, the sprite's width and height, and the fraction of its life left
// (1 at birth, 0 at expiry).
#include <cstddef>
#include <vector>

#include "platform/d3d11/d3d11.h"
#include "platform/math/directx_math.h"

struct SmokeVertex {
  DirectX::XMFLOAT3 position;
  DirectX::XMFLOAT2 size;
  float remainingLife;
};

static_assert(sizeof(SmokeVertex) == 24);
static_assert(offsetof(SmokeVertex, position) == 0);
static_assert(offsetof(SmokeVertex, size) == 12);
static_assert(offsetof(SmokeVertex, remainingLife) == 20);

// "POSITION", "SIZE" and "TTL" at their fixed offsets, per vertex, from slot 0.
inline std::vector<D3D11_INPUT_ELEMENT_DESC> SmokeVertexInputLayout() {
  return {
      {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
      {"SIZE", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
      {"TTL", 0, DXGI_FORMAT_R32_FLOAT, 0, 20, D3D11_INPUT_PER_VERTEX_DATA, 0},
  };
}

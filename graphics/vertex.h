#pragma once
// The one vertex every mesh pipeline draws: 60 bytes of floats without gaps,
// uploaded as it lies in memory with stride 60.
#include <cstddef>

#include "platform/math/directx_math.h"

struct Vertex {
  // Opaque black at the origin, everything else zero.
  Vertex() = default;
  // Position, normal, tangent and texture coordinates; the colour is all zero,
  // alpha included.
  Vertex(float x, float y, float z, float nx, float ny, float nz, float tx, float ty, float tz, float u, float v)
      : pos(x, y, z), color(0.0f, 0.0f, 0.0f, 0.0f), texCoord(u, v), normal(nx, ny, nz), tangent(tx, ty, tz) {}

  DirectX::XMFLOAT3 pos{0.0f, 0.0f, 0.0f};
  DirectX::XMFLOAT4 color{0.0f, 0.0f, 0.0f, 1.0f};
  DirectX::XMFLOAT2 texCoord{0.0f, 0.0f};
  DirectX::XMFLOAT3 normal{0.0f, 0.0f, 0.0f};
  DirectX::XMFLOAT3 tangent{0.0f, 0.0f, 0.0f};
};

static_assert(sizeof(Vertex) == 60);
static_assert(offsetof(Vertex, pos) == 0);
static_assert(offsetof(Vertex, color) == 12);
static_assert(offsetof(Vertex, texCoord) == 28);
static_assert(offsetof(Vertex, normal) == 36);
static_assert(offsetof(Vertex, tangent) == 48);

/*
 * Laid out for shader constant-buffer packing. Each float3 is followed by a float, so no field
 * crosses a 16-byte boundary.
 */
#pragma once
// One spot light as the pixel shaders read it (96 bytes).
#include <cstddef>

#include "platform/math/directx_math.h"

struct SpotLight {
  DirectX::XMFLOAT4 ambient;
  DirectX::XMFLOAT4 diffuse;
  DirectX::XMFLOAT4 specular;
  DirectX::XMFLOAT3 position;
  float range = 0.0f;
  DirectX::XMFLOAT3 direction;
  float spot = 0.0f;
  // Constant, linear and exponential terms.
  DirectX::XMFLOAT3 attenuation;
  // Fills the last 16-byte row, which keeps the size a multiple of 16.
  float padding = 0.0f;
};

// A change to any member's size or order fails to compile here, rather than shifting what the
// shaders read.
static_assert(sizeof(SpotLight) == 96);
static_assert(offsetof(SpotLight, ambient) == 0);
static_assert(offsetof(SpotLight, diffuse) == 16);
static_assert(offsetof(SpotLight, specular) == 32);
static_assert(offsetof(SpotLight, position) == 48);
static_assert(offsetof(SpotLight, range) == 60);
static_assert(offsetof(SpotLight, direction) == 64);
static_assert(offsetof(SpotLight, spot) == 76);
static_assert(offsetof(SpotLight, attenuation) == 80);
static_assert(offsetof(SpotLight, padding) == 92);

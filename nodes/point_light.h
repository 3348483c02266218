#pragma once
// One point light as the pixel shaders read it (80 bytes).
#include <cstddef>

#include "platform/math/directx_math.h"

struct PointLight {
  DirectX::XMFLOAT4 ambient;
  DirectX::XMFLOAT4 diffuse;
  DirectX::XMFLOAT4 specular;
  DirectX::XMFLOAT3 position;
  float range = 0.0f;
  // Constant, linear and exponential terms.
  DirectX::XMFLOAT3 attenuation;
  float padding = 0.0f;
};

static_assert(sizeof(PointLight) == 80);
static_assert(offsetof(PointLight, ambient) == 0);
static_assert(offsetof(PointLight, diffuse) == 16);
static_assert(offsetof(PointLight, specular) == 32);
static_assert(offsetof(PointLight, position) == 48);
static_assert(offsetof(PointLight, range) == 60);
static_assert(offsetof(PointLight, attenuation) == 64);
static_assert(offsetof(PointLight, padding) == 76);

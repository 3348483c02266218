/*
 * Lays out one directional light to match the shaders' 16-byte register packing, with
 * static_asserts that stop the build if any offset moves.
 */
#pragma once
// One directional light as the pixel shaders read it (64 bytes).
#include <cstddef>

#include "platform/math/directx_math.h"

struct DirectionalLight {
  DirectX::XMFLOAT4 ambient;
  DirectX::XMFLOAT4 diffuse;
  DirectX::XMFLOAT4 specular;
  DirectX::XMFLOAT3 direction;
  // Fills the 12-byte direction out to a full 16-byte register, bringing the struct to 64 bytes.
  float padding = 0.0f;
};

static_assert(sizeof(DirectionalLight) == 64);
static_assert(offsetof(DirectionalLight, ambient) == 0);
static_assert(offsetof(DirectionalLight, diffuse) == 16);
static_assert(offsetof(DirectionalLight, specular) == 32);
static_assert(offsetof(DirectionalLight, direction) == 48);
static_assert(offsetof(DirectionalLight, padding) == 60);

#pragma once
// The vertex-shader constant buffer of the meshes and of the sky, stat and
// light pipelines (384 bytes). Matrices are stored transposed; a writer starts
// from an all-zero record.
#include <cstddef>

#include "platform/math/directx_math.h"

struct CB_VS_VertexShader {
  DirectX::XMFLOAT4X4 worldViewProjection;
  DirectX::XMFLOAT4X4 worldInverse;
  DirectX::XMFLOAT4X4 world;
  DirectX::XMFLOAT4X4 shadowTransform;
  DirectX::XMFLOAT4 ambient;
  DirectX::XMFLOAT4 diffuse;
  DirectX::XMFLOAT4 specular;
  DirectX::XMFLOAT4 fourthColor;  // read by no shader of this system
  DirectX::XMFLOAT4X4 textureTransform;
};

static_assert(sizeof(CB_VS_VertexShader) == 384);
static_assert(offsetof(CB_VS_VertexShader, worldViewProjection) == 0);
static_assert(offsetof(CB_VS_VertexShader, worldInverse) == 64);
static_assert(offsetof(CB_VS_VertexShader, world) == 128);
static_assert(offsetof(CB_VS_VertexShader, shadowTransform) == 192);
static_assert(offsetof(CB_VS_VertexShader, ambient) == 256);
static_assert(offsetof(CB_VS_VertexShader, diffuse) == 272);
static_assert(offsetof(CB_VS_VertexShader, specular) == 288);
static_assert(offsetof(CB_VS_VertexShader, fourthColor) == 304);
static_assert(offsetof(CB_VS_VertexShader, textureTransform) == 320);

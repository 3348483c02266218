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
  // The lit and stat pipelines put their texture flags here for mesh_lit.frag
  // (x: what texture slot 1 holds, 0 nothing, 1 a normal map, 2 a height map;
  // y: 1 with a specular map at slot 3). The other writers leave it zero and
  // their shaders do not read it.
  DirectX::XMFLOAT4 fourthColor;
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

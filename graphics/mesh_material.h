#pragma once
// A mesh's material colours. The pipelines copy ambient, diffuse and specular
// into their vertex-shader constant buffer; the fourth colour is carried along.
#include "platform/math/directx_math.h"

struct MeshMaterial {
  DirectX::XMFLOAT4 ambient{1.0f, 1.0f, 1.0f, 1.0f};
  DirectX::XMFLOAT4 diffuse{1.0f, 1.0f, 1.0f, 1.0f};
  DirectX::XMFLOAT4 specular{1.0f, 1.0f, 1.0f, 1.0f};
  DirectX::XMFLOAT4 fourthColor{1.0f, 1.0f, 1.0f, 1.0f};
};

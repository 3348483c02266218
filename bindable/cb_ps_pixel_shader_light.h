#pragma once
// The pixel-shader constant buffer of the model-mesh drawable (240 bytes): three
// directional lights, then three floats this system keeps at zero and bytes
// that carry nothing. A writer starts from an all-zero record.
#include <cstddef>
#include <cstdint>

#include "bindable/directional_light.h"
#include "platform/math/directx_math.h"

struct CB_PS_PixelShader_Light {
  static constexpr int kDirectionalLightCount = 3;

  DirectionalLight directionalLights[kDirectionalLightCount];
  DirectX::XMFLOAT3 reserved{0.0f, 0.0f, 0.0f};
  std::uint8_t unused[36] = {};
};

static_assert(sizeof(CB_PS_PixelShader_Light) == 240);
static_assert(offsetof(CB_PS_PixelShader_Light, directionalLights) == 0);
static_assert(offsetof(CB_PS_PixelShader_Light, reserved) == 192);
static_assert(offsetof(CB_PS_PixelShader_Light, unused) == 204);

#pragma once
// The lit pipelines' pixel-shader constant buffer (slot 1, 768 bytes): up to
// three lights of each type with their counts, then the fog and the eye. The
// light manager writes the lights and counts, the pipeline the rest.
#include <cstddef>
#include <cstdint>

#include "bindable/directional_light.h"
#include "nodes/point_light.h"
#include "nodes/spot_light.h"
#include "platform/math/directx_math.h"

struct CB_PS_LightsAndFog {
  static constexpr int kMaxLightsPerType = 3;

  DirectionalLight directionalLights[kMaxLightsPerType];
  PointLight pointLights[kMaxLightsPerType];
  SpotLight spotLights[kMaxLightsPerType];
  std::int32_t numDirectionalLights = 0;
  std::int32_t numPointLights = 0;
  std::int32_t numSpotLights = 0;
  float fogStart = 0.0f;
  DirectX::XMFLOAT3 eyePosition;
  float fogRange = 0.0f;
  DirectX::XMFLOAT4 fogColor;
};

static_assert(sizeof(CB_PS_LightsAndFog) == 768);
static_assert(offsetof(CB_PS_LightsAndFog, directionalLights) == 0);
static_assert(offsetof(CB_PS_LightsAndFog, pointLights) == 192);
static_assert(offsetof(CB_PS_LightsAndFog, spotLights) == 432);
static_assert(offsetof(CB_PS_LightsAndFog, numDirectionalLights) == 720);
static_assert(offsetof(CB_PS_LightsAndFog, numPointLights) == 724);
static_assert(offsetof(CB_PS_LightsAndFog, numSpotLights) == 728);
static_assert(offsetof(CB_PS_LightsAndFog, fogStart) == 732);
static_assert(offsetof(CB_PS_LightsAndFog, eyePosition) == 736);
static_assert(offsetof(CB_PS_LightsAndFog, fogRange) == 748);
static_assert(offsetof(CB_PS_LightsAndFog, fogColor) == 752);

#pragma once
// The record of one light, as the light render component reads it from its
// actor's XML. Copied whole.
#include <cstdint>
#include <type_traits>

#include "platform/math/directx_math.h"

enum LightType : std::int32_t {
  LightType_Directional = 0,
  LightType_Point = 1,
  LightType_Spot = 2,
};

struct LightProperties {
  // A LightType; any other value is a light that lights nothing.
  std::int32_t m_LightType = LightType_Directional;
  bool m_Lantern = false;
  DirectX::XMFLOAT4 m_Ambient;
  DirectX::XMFLOAT4 m_Diffuse;
  DirectX::XMFLOAT4 m_Specular;
  // Constant, linear and exponential terms.
  DirectX::XMFLOAT3 m_Attenuation;
  // Point and spot lights.
  float m_Range = 0.0f;
  // Spot lights.
  float m_Spot = 0.0f;
};

static_assert(std::is_trivially_copyable_v<LightProperties>);

#pragma once
// Buoyancy along world y for a body whose centre of buoyancy (a body-space
// point) moves through a liquid surface at waterHeight: nothing at or above
// waterHeight + maxDepth, liquidDensity x volume upward at or below
// waterHeight - maxDepth, and in between the band law of the particle
// buoyancy, linear in depth from 0 at the top of the band down to
// -liquidDensity x volume at its bottom.
#include "physics/force_generator.h"
#include "platform/math/directx_math.h"

class Buoyancy : public ForceGenerator {
 public:
  Buoyancy(const DirectX::XMFLOAT3& centreOfBuoyancy, float maxDepth, float volume, float waterHeight,
           float liquidDensity);
  Buoyancy(DirectX::FXMVECTOR centreOfBuoyancy, float maxDepth, float volume, float waterHeight, float liquidDensity);

  void VUpdateForce(RigidBody* body, float duration) override;

 private:
  float m_maxDepth;
  float m_volume;
  float m_waterHeight;
  float m_liquidDensity;
  DirectX::XMFLOAT3 m_centreOfBuoyancy;
};

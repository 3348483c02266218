/*
 * Applies buoyancy along world y to a rigid body, judged at the body's centre of buoyancy under
 * its current transform. The force is handed to the body together with that body-space point
 * rather than at the body's origin.
 */
#include "physics/buoyancy.h"

#include "physics/rigid_body.h"

using namespace DirectX;

Buoyancy::Buoyancy(const XMFLOAT3& centreOfBuoyancy, float maxDepth, float volume, float waterHeight,
                   float liquidDensity)
    : m_maxDepth(maxDepth),
      m_volume(volume),
      m_waterHeight(waterHeight),
      m_liquidDensity(liquidDensity),
      m_centreOfBuoyancy(centreOfBuoyancy) {}

Buoyancy::Buoyancy(FXMVECTOR centreOfBuoyancy, float maxDepth, float volume, float waterHeight, float liquidDensity)
    : m_maxDepth(maxDepth), m_volume(volume), m_waterHeight(waterHeight), m_liquidDensity(liquidDensity) {
  XMStoreFloat3(&m_centreOfBuoyancy, centreOfBuoyancy);
}

void Buoyancy::VUpdateForce(RigidBody* body, float duration) {
  // The point is transformed into world space on every call, so both the body's position and its
  // orientation decide the depth; only the world y is compared with the water.
  const float depth = body->GetPointInWorldSpace(m_centreOfBuoyancy).y;
  // With waterHeight 0 and maxDepth 1, a centre at y 1 or higher returns here with nothing added.
  if (depth >= m_waterHeight + m_maxDepth) return;

  XMVECTOR force = XMVectorZero();
  if (depth <= m_waterHeight - m_maxDepth) {
    // At or below waterHeight - maxDepth the upward force is density times volume: density 1000
    // and volume 0.1 give 100 along +y.
    force = XMVectorSetY(force, m_liquidDensity * m_volume);
  } else {
    // The band is 2 x maxDepth deep; the same law as the particle buoyancy.
    force =
        XMVectorSetY(force, m_liquidDensity * m_volume * (depth - m_maxDepth - m_waterHeight) / (2.0f * m_maxDepth));
  }
  body->AddForceAtBodyPoint(force, m_centreOfBuoyancy);
}

/*
 * Adds a lift along y only, computed from the particle's height relative to waterHeight; the step
 * length is not used.
 */
#include "physics/particle_buoyancy.h"

#include "physics/particle.h"

using namespace DirectX;

ParticleBuoyancy::ParticleBuoyancy(float maxDepth, float volume, float waterHeight, float liquidDensity)
    : m_maxDepth(maxDepth), m_volume(volume), m_waterHeight(waterHeight), m_liquidDensity(liquidDensity) {}

void ParticleBuoyancy::VApplyForce(Particle* particle, float dt) {
  const float depth = particle->GetPosition().y;
  // With waterHeight 0 and maxDepth 1, a particle at y 1 or higher gets nothing here, and one at y
  // -1 or lower gets liquidDensity times volume upward.
  if (depth >= m_waterHeight + m_maxDepth) return;

  if (depth <= m_waterHeight - m_maxDepth) {
    particle->AddForce(XMFLOAT3(0.0f, m_liquidDensity * m_volume, 0.0f));
    return;
  }

  // Only reached with a positive maxDepth: the two tests above cover every
  // depth otherwise.
  const float lift = m_liquidDensity * m_volume * (depth - m_maxDepth - m_waterHeight) / (2.0f * m_maxDepth);
  particle->AddForce(XMFLOAT3(0.0f, lift, 0.0f));
}

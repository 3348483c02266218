/*
 * Applies a pull of fixed acceleration toward a stored centre.
 */
#include "physics/particle_geo_gravity.h"

#include "physics/particle.h"

using namespace DirectX;

ParticleGeoGravity::ParticleGeoGravity(const XMFLOAT3& centre, float gravity) : m_centre(centre), m_gravity(gravity) {}

ParticleGeoGravity::ParticleGeoGravity(FXMVECTOR centre, float gravity) : m_gravity(gravity) {
  XMStoreFloat3(&m_centre, centre);
}

void ParticleGeoGravity::VApplyForce(Particle* particle, float dt) {
  if (!particle->HasMass()) return;
  const XMVECTOR direction = XMVector3Normalize(XMLoadFloat3(&m_centre) - particle->GetPositionXM());
  // The force is scaled by mass, so every particle with mass gets an acceleration of m_gravity.
  particle->AddForce(direction * m_gravity * particle->GetMass());
}

/*
 * Applies a stored acceleration as a force.
 */
#include "physics/particle_gravity.h"

#include "physics/particle.h"

using namespace DirectX;

ParticleGravity::ParticleGravity(const XMFLOAT3& gravity) : m_gravity(gravity) {}

ParticleGravity::ParticleGravity(FXMVECTOR gravity) { XMStoreFloat3(&m_gravity, gravity); }

void ParticleGravity::VApplyForce(Particle* particle, float dt) {
  if (!particle->HasMass()) return;
  // Multiplying by the mass gives every particle with mass the same acceleration.
  particle->AddForce(XMLoadFloat3(&m_gravity) * particle->GetMass());
}

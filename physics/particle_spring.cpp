/*
 * Adds to the particle a force of size spring constant times the absolute difference between
 * distance and rest length, directed from the particle toward the other one.
 */
#include "physics/particle_spring.h"

#include <cmath>

#include "physics/particle.h"

using namespace DirectX;

ParticleSpring::ParticleSpring(Particle* other, float springConstant, float restLength)
    : m_other(other), m_springConstant(springConstant), m_restLength(restLength) {}

void ParticleSpring::VApplyForce(Particle* particle, float dt) {
  const XMVECTOR d = particle->GetPositionXM() - m_other->GetPositionXM();
  const float length = XMVectorGetX(XMVector3Length(d));
  // With rest length 2 and constant 10, distances 3 and 1 both give a force of size 10.
  const float size = std::fabs(length - m_restLength) * m_springConstant;
  particle->AddForce(XMVector3Normalize(d) * -size);
}

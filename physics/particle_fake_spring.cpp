#include "physics/particle_fake_spring.h"

#include <cfloat>
#include <cmath>

#include "physics/particle.h"

using namespace DirectX;

ParticleFakeSpring::ParticleFakeSpring(XMFLOAT3* anchor, float springConstant, float damping)
    : m_anchor(anchor), m_springConstant(springConstant), m_damping(damping) {}

void ParticleFakeSpring::VApplyForce(Particle* particle, float dt) {
  if (!particle->HasMass()) return;
  // The force is a difference over dt squared: a zero step has no force.
  if (dt <= FLT_EPSILON) return;

  // An over-damped spring does not oscillate, and the oscillating path below
  // would take the root of a negative number; such a spring adds nothing.
  const float radicand = 4.0f * m_springConstant - m_damping * m_damping;
  if (!(radicand > 0.0f)) return;

  const XMVECTOR rel = particle->GetPositionXM() - XMLoadFloat3(m_anchor);
  const float gamma = 0.5f * std::sqrt(radicand);
  if (std::fabs(gamma) <= FLT_EPSILON) return;

  const XMVECTOR velocity = particle->GetVelocityXM();
  const XMVECTOR c = rel * (m_damping / (2.0f * gamma)) + velocity * (1.0f / gamma);
  const XMVECTOR target = (rel * std::cos(gamma * dt) + c * std::sin(gamma * dt)) * std::exp2(-0.5f * dt * m_damping);
  const XMVECTOR acc = (target - rel) * (1.0f / (dt * dt)) - velocity * (1.0f / dt);
  particle->AddForce(acc * particle->GetMass());
}

#include "physics/particle_bungee.h"

#include "physics/particle.h"

using namespace DirectX;

ParticleBungee::ParticleBungee(Particle* other, float springConstant, float restLength)
    : m_other(other), m_springConstant(springConstant), m_restLength(restLength) {}

void ParticleBungee::VApplyForce(Particle* particle, float dt) {
  const XMVECTOR d = particle->GetPositionXM() - m_other->GetPositionXM();
  const float length = XMVectorGetX(XMVector3Length(d));
  if (length <= m_restLength) return;
  // Pulls the particle back toward the other one, as a stretched cord does.
  particle->AddForce(XMVector3Normalize(d) * -(m_springConstant * (length - m_restLength)));
}

/*
 * Pulls a particle toward a caller-owned anchor with a force proportional to stretch, once the
 * particle is at least the rest length away. The anchor is read afresh on every call.
 */
#include "physics/particle_anchored_spring.h"

#include "physics/particle.h"

using namespace DirectX;

ParticleAnchoredSpring::ParticleAnchoredSpring(XMFLOAT3* anchor, float springConstant, float restLength)
    : m_anchor(anchor), m_springConstant(springConstant), m_restLength(restLength) {}

// Replaces all three settings, so a spring built by the default constructor can be given its
// anchor later.
void ParticleAnchoredSpring::Init(XMFLOAT3* anchor, float springConstant, float restLength) {
  m_anchor = anchor;
  m_springConstant = springConstant;
  m_restLength = restLength;
}

void ParticleAnchoredSpring::VApplyForce(Particle* particle, float dt) {
  // A spring made without an anchor and not yet given one has nothing to pull toward.
  if (m_anchor == nullptr) return;
  const XMVECTOR d = particle->GetPositionXM() - XMLoadFloat3(m_anchor);
  const float length = XMVectorGetX(XMVector3Length(d));
  if (length < m_restLength) return;
  // The force is springConstant times the stretch, directed from the particle toward the anchor: k
  // 10, rest 2 and distance 3 give 10 toward the anchor.
  particle->AddForce(XMVector3Normalize(d) * -((length - m_restLength) * m_springConstant));
}

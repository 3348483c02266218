/*
 * Turns the particle's current velocity into a drag force on each step.
 */
#include "physics/particle_drag.h"

#include "physics/particle.h"

using namespace DirectX;

ParticleDrag::ParticleDrag(float k1, float k2) : m_k1(k1), m_k2(k2) {}

void ParticleDrag::VApplyForce(Particle* particle, float dt) {
  const XMVECTOR velocity = particle->GetVelocityXM();
  const float speed = XMVectorGetX(XMVector3Length(velocity));
  // Example: k1 0.1, k2 0.01 and speed 10 give 1 + 1 = 2, applied against the velocity.
  const float drag = m_k1 * speed + m_k2 * speed * speed;
  particle->AddForce(XMVector3Normalize(velocity) * -drag);
}

/*
 * Steps a point mass using the forces gathered through AddForce, which Integrate clears after use.
 * Position moves with the velocity from before the step. Velocity then gains the constant
 * acceleration plus force times inverse mass, and is damped. While sleeping is allowed, a running
 * average of squared speed decides when the particle is put to sleep, and a sleeping particle is
 * not integrated at all.
 */
#include "physics/particle.h"

#include <cfloat>
#include <cmath>

using namespace DirectX;

void Particle::AddForce(const XMFLOAT3& force) {
  m_forceAccum.x += force.x;
  m_forceAccum.y += force.y;
  m_forceAccum.z += force.z;
}

void Particle::AddForce(FXMVECTOR force) { XMStoreFloat3(&m_forceAccum, XMLoadFloat3(&m_forceAccum) + force); }

void Particle::ClearForces() { m_forceAccum = XMFLOAT3(0.0f, 0.0f, 0.0f); }

void Particle::Integrate(float dt) {
  if (!m_isAwake) return;

  // Age grows even for an immovable particle and is capped at the lifetime, so with lifetime 0 it
  // stays 0.
  m_age += dt;
  if (m_age > m_lifetime) m_age = m_lifetime;

  if (m_inverseMass <= FLT_EPSILON) return;

  const XMVECTOR velocity = XMLoadFloat3(&m_velocity);
  XMStoreFloat3(&m_position, XMLoadFloat3(&m_position) + velocity * dt);

  const XMVECTOR resultingAcc = XMLoadFloat3(&m_acceleration) + XMLoadFloat3(&m_forceAccum) * m_inverseMass;
  // Damping is raised to the power dt, so it is the share of velocity kept per second: damping 0.9
  // over dt 0.5 keeps about 0.949 of the velocity.
  const XMVECTOR newVelocity = (velocity + resultingAcc * dt) * std::pow(m_damping, dt);
  XMStoreFloat3(&m_velocity, newVelocity);

  ClearForces();

  if (!m_canSleep) return;

  const float currentMotion = XMVectorGetX(XMVector3Dot(newVelocity, newVelocity));
  // Motion is an average of squared speed weighted by step length, where the old value keeps half
  // its weight per second: dt 1, motion 1.6 and speed 0 give 0.8.
  const float bias = std::pow(0.5f, dt);
  m_motion = bias * m_motion + (1.0f - bias) * currentMotion;
  // Dropping below sleepEpsilon puts the particle to sleep and zeroes its velocity. The cap at ten
  // times sleepEpsilon keeps a fast burst from delaying sleep for long after the particle slows.
  if (m_motion < m_sleepEpsilon) {
    SetAwake(false);
  } else if (m_motion > 10.0f * m_sleepEpsilon) {
    m_motion = 10.0f * m_sleepEpsilon;
  }
}

void Particle::SetAwake(bool awake) {
  if (awake) {
    m_isAwake = true;
    // A woken particle at rest must stay awake for a while before the sleep
    // rule can put it down again.
    m_motion = 2.0f * m_sleepEpsilon;
  } else {
    m_isAwake = false;
    m_velocity = XMFLOAT3(0.0f, 0.0f, 0.0f);
  }
}

void Particle::SetCanSleep(bool canSleep) {
  m_canSleep = canSleep;
  // Forbidding sleep also wakes a sleeping particle, so it is not left asleep while sleeping is
  // disabled.
  if (!canSleep && !m_isAwake) SetAwake(true);
}

void Particle::SetMass(float mass) {
  // NaN fails the mass > 0 test as well, so it also ends here.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    m_inverseMass = 0.0f;
    return;
  }
  m_inverseMass = 1.0f / mass;
}

float Particle::GetMass() const {
  // An immovable particle reports FLT_MAX rather than infinity.
  if (m_inverseMass <= FLT_EPSILON) return FLT_MAX;
  return 1.0f / m_inverseMass;
}

bool Particle::HasMass() const { return m_inverseMass >= FLT_EPSILON; }

void Particle::SetDamping(float damping) { m_damping = damping < 0.0f ? 0.0f : damping; }

float Particle::GetRemainingLife() const {
  const float remaining = m_lifetime - m_age;
  return remaining > 0.0f ? remaining : 0.0f;
}

float Particle::GetRemainingLifeFraction() const {
  // With no lifetime the fraction is 1, so a particle that never expires counts as having its full
  // life left.
  if (m_lifetime <= 0.0f) return 1.0f;
  return GetRemainingLife() / m_lifetime;
}

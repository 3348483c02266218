/*
 * Resolves one contact in two steps. ResolveVelocity changes the velocities along the normal with
 * an impulse, then ResolvePenetration moves the particles apart, and each particle's share of both
 * is set by its inverse mass. A null second particle counts as immovable scenery, and a contact
 * where no particle can move is left alone.
 */
#include "physics/particle_contact_record.h"

#include "physics/particle.h"

using namespace DirectX;

float ParticleContactRecord::ComputeSeparatingSpeed() const {
  XMVECTOR relativeVelocity = particle[0]->GetVelocityXM();
  if (particle[1] != nullptr) relativeVelocity -= particle[1]->GetVelocityXM();
  return XMVectorGetX(XMVector3Dot(relativeVelocity, XMLoadFloat3(&contactNormal)));
}

void ParticleContactRecord::WakeSleepingPartner() {
  // Only a pair where exactly one particle is awake changes: the sleeping one is woken so that it
  // takes part in the contact.
  if (particle[1] == nullptr) return;
  const bool awake0 = particle[0]->IsAwake();
  const bool awake1 = particle[1]->IsAwake();
  if (awake0 == awake1) return;
  if (awake0) {
    particle[1]->SetAwake(true);
  } else {
    particle[0]->SetAwake(true);
  }
}

void ParticleContactRecord::Resolve(float dt) {
  // Velocity comes first because it reads the separating speed before any position changes.
  ResolveVelocity(dt);
  ResolvePenetration(dt);
}

float ParticleContactRecord::TotalInverseMass() const {
  float total = particle[0]->GetInverseMass();
  if (particle[1] != nullptr) total += particle[1]->GetInverseMass();
  return total;
}

void ParticleContactRecord::ResolveVelocity(float dt) {
  const float separatingSpeed = ComputeSeparatingSpeed();
  if (separatingSpeed > 0.0f) return;

  // Example: closing at -4 with restitution 0.5 aims for 2 apart.
  float newSeparatingSpeed = -separatingSpeed * restitution;

  // The speed that this step's constant acceleration built up along the
  // normal is not bounced back: a particle resting under gravity stays put.
  XMVECTOR accCausedVelocity = particle[0]->GetAccelerationXM();
  if (particle[1] != nullptr) accCausedVelocity -= particle[1]->GetAccelerationXM();
  const float accCausedSeparation = XMVectorGetX(XMVector3Dot(accCausedVelocity, XMLoadFloat3(&contactNormal))) * dt;
  // Continuing the example with an acceleration of -9.8 along the normal and dt 0.1:
  // accCausedSeparation is -0.98, so the target falls to 2 - 0.49 = 1.51, and it never drops below
  // zero.
  if (accCausedSeparation < 0.0f) {
    newSeparatingSpeed += restitution * accCausedSeparation;
    if (newSeparatingSpeed < 0.0f) newSeparatingSpeed = 0.0f;
  }

  const float deltaVelocity = newSeparatingSpeed - separatingSpeed;
  const float totalInverseMass = TotalInverseMass();
  if (totalInverseMass <= 0.0f) return;

  // Example: a change of 5.51 with inverse masses 1 and 1 gives an impulse of 2.755, so the first
  // particle speeds up by 2.755 along the normal and the second by 2.755 against it.
  const float impulse = deltaVelocity / totalInverseMass;
  const XMVECTOR impulsePerIMass = XMLoadFloat3(&contactNormal) * impulse;

  particle[0]->SetVelocity(particle[0]->GetVelocityXM() + impulsePerIMass * particle[0]->GetInverseMass());
  if (particle[1] != nullptr) {
    particle[1]->SetVelocity(particle[1]->GetVelocityXM() + impulsePerIMass * -particle[1]->GetInverseMass());
  }
}

void ParticleContactRecord::ResolvePenetration(float dt) {
  const float totalInverseMass = TotalInverseMass();
  // The movements are zeroed as well, because the solver reads them after every Resolve to correct
  // the other contacts.
  if (penetration <= 0.0f || totalInverseMass <= 0.0f) {
    particleMovement[0] = XMFLOAT3(0.0f, 0.0f, 0.0f);
    particleMovement[1] = XMFLOAT3(0.0f, 0.0f, 0.0f);
    return;
  }

  // Example: penetration 0.3 with inverse masses 1 and 2 gives 0.1 per unit of inverse mass, so
  // the first particle moves 0.1 along the normal and the second 0.2 against it.
  const XMVECTOR movePerIMass = XMLoadFloat3(&contactNormal) * (penetration / totalInverseMass);
  XMStoreFloat3(&particleMovement[0], movePerIMass * particle[0]->GetInverseMass());
  if (particle[1] != nullptr) {
    XMStoreFloat3(&particleMovement[1], movePerIMass * -particle[1]->GetInverseMass());
  } else {
    particleMovement[1] = XMFLOAT3(0.0f, 0.0f, 0.0f);
  }

  particle[0]->SetPosition(particle[0]->GetPositionXM() + XMLoadFloat3(&particleMovement[0]));
  if (particle[1] != nullptr) {
    particle[1]->SetPosition(particle[1]->GetPositionXM() + XMLoadFloat3(&particleMovement[1]));
  }
}

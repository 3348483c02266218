/*
 * Repeats, up to the iteration limit, three steps: pick the worst contact, resolve it, then
 * correct every contact's penetration for the particles that were moved. m_iterationsUsed counts
 * the resolutions made in the last call. The loop ends early once no contact is closing or
 * overlapping.
 */
#include "physics/particle_contact_solver.h"

#include <cfloat>

#include "physics/particle_contact_record.h"

using namespace DirectX;

ParticleContactSolver::ParticleContactSolver(unsigned iterations) : m_iterations(iterations) {}

void ParticleContactSolver::SolveContacts(ParticleContactRecord* contacts, unsigned count, float dt) {
  m_iterationsUsed = 0;
  while (m_iterationsUsed < m_iterations) {
    // The contact closing fastest, or failing that the first overlapping one;
    // the strict comparison keeps the earliest of equal candidates.
    float best = FLT_MAX;
    unsigned index = count;
    for (unsigned i = 0; i < count; ++i) {
      // Waking runs for every contact on every pass, so a sleeping particle touched by an awake
      // one is woken before its speeds are read.
      contacts[i].WakeSleepingPartner();
      const float separatingSpeed = contacts[i].ComputeSeparatingSpeed();
      if (separatingSpeed < best && (separatingSpeed < 0.0f || contacts[i].penetration > 0.0f)) {
        best = separatingSpeed;
        index = i;
      }
    }
    // No contact closes or overlaps, so the remaining iterations go unused.
    if (index == count) return;

    ParticleContactRecord& chosen = contacts[index];
    chosen.Resolve(dt);

    const XMVECTOR move0 = XMLoadFloat3(&chosen.particleMovement[0]);
    const XMVECTOR move1 = XMLoadFloat3(&chosen.particleMovement[1]);
    for (unsigned j = 0; j < count; ++j) {
      ParticleContactRecord& record = contacts[j];
      const XMVECTOR normal = XMLoadFloat3(&record.contactNormal);
      // Moving a record's first particle along its normal lowers its penetration, and moving its
      // second particle along the normal raises it. Example: a shared first particle lifted 0.1
      // along the normal cuts that record's penetration by 0.1.
      if (record.particle[0] == chosen.particle[0]) {
        record.penetration -= XMVectorGetX(XMVector3Dot(move0, normal));
      } else if (record.particle[0] == chosen.particle[1]) {
        record.penetration -= XMVectorGetX(XMVector3Dot(move1, normal));
      }
      if (record.particle[1] != nullptr) {
        if (record.particle[1] == chosen.particle[0]) {
          record.penetration += XMVectorGetX(XMVector3Dot(move0, normal));
        } else if (record.particle[1] == chosen.particle[1]) {
          record.penetration += XMVectorGetX(XMVector3Dot(move1, normal));
        }
      }
    }
    ++m_iterationsUsed;
  }
}

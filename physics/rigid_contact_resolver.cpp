/*
 * Runs a batch of contacts through three steps in a fixed order: PrepareContacts fills each
 * contact's basis, relative contact positions, closing velocity and desired velocity change;
 * AdjustPositions then separates bodies; AdjustVelocities applies impulses. Each adjust pass
 * resolves the single worst contact per iteration, then patches the depth or closing velocity of
 * every contact sharing a moved body instead of recomputing them. Each pass resets its
 * used-iteration counter, so the getters report the last call.
 */
#include "physics/rigid_contact_resolver.h"

#include "physics/rigid_contact.h"

using namespace DirectX;

RigidContactResolver::RigidContactResolver(unsigned iterations, float velocityEpsilon, float positionEpsilon)
    : RigidContactResolver(iterations, iterations, velocityEpsilon, positionEpsilon) {}

RigidContactResolver::RigidContactResolver(unsigned velocityIterations, unsigned positionIterations,
                                           float velocityEpsilon, float positionEpsilon)
    : m_velocityIterations(velocityIterations),
      m_positionIterations(positionIterations),
      m_velocityEpsilon(velocityEpsilon),
      m_positionEpsilon(positionEpsilon) {}

void RigidContactResolver::SetIterations(unsigned velocityIterations, unsigned positionIterations) {
  m_velocityIterations = velocityIterations;
  m_positionIterations = positionIterations;
}

void RigidContactResolver::SetEpsilon(float velocityEpsilon, float positionEpsilon) {
  m_velocityEpsilon = velocityEpsilon;
  m_positionEpsilon = positionEpsilon;
}

// Zero iterations for either pass, or a negative position epsilon, make ResolveContacts return
// without touching the contacts.
bool RigidContactResolver::IsValid() const {
  return m_velocityIterations > 0 && m_positionIterations > 0 && m_positionEpsilon >= 0.0f;
}

void RigidContactResolver::ResolveContacts(RigidContact* contacts, unsigned numContacts, float duration) {
  if (numContacts == 0 || !IsValid()) return;
  // Preparation must come first: both adjust passes read the relative contact positions and basis
  // it stores, and the velocity pass its closing velocities.
  PrepareContacts(contacts, numContacts, duration);
  AdjustPositions(contacts, numContacts, duration);
  AdjustVelocities(contacts, numContacts, duration);
}

void RigidContactResolver::PrepareContacts(RigidContact* contacts, unsigned numContacts, float duration) {
  for (unsigned i = 0; i < numContacts; ++i) contacts[i].CalculateInternals(duration);
}

void RigidContactResolver::AdjustPositions(RigidContact* contacts, unsigned numContacts, float duration) {
  m_positionIterationsUsed = 0;
  while (m_positionIterationsUsed < m_positionIterations) {
    // The deepest contact; the first of equal depths wins.
    float deepest = m_positionEpsilon;
    // Starting the search at the epsilon, a contact must be strictly deeper than it to be chosen;
    // numContacts as index means none was.
    unsigned index = numContacts;
    for (unsigned i = 0; i < numContacts; ++i) {
      if (contacts[i].penetration > deepest) {
        deepest = contacts[i].penetration;
        index = i;
      }
    }
    if (index == numContacts) break;

    RigidContact& resolved = contacts[index];
    resolved.MatchAwakeState();
    XMFLOAT3 linearChange[2];
    XMFLOAT3 angularChange[2];
    // deepest is the chosen contact's own penetration, which the update loop below drives to about
    // zero as well.
    resolved.ApplyPositionChange(linearChange, angularChange, deepest);

    // Moving a body changes the depth of every contact it takes part in.
    for (unsigned i = 0; i < numContacts; ++i) {
      RigidContact& contact = contacts[i];
      const XMVECTOR normal = XMLoadFloat3(&contact.contactNormal);
      for (unsigned b = 0; b < 2; ++b) {
        // A null slot is scenery, not a shared body, so it must not match the resolved contact's
        // missing body[1].
        if (contact.body[b] == nullptr) continue;
        for (unsigned d = 0; d < 2; ++d) {
          if (contact.body[b] != resolved.body[d]) continue;
          const XMVECTOR deltaPosition =
              XMLoadFloat3(&linearChange[d]) +
              XMVector3Cross(XMLoadFloat3(&angularChange[d]), XMLoadFloat3(&contact.relativeContactPosition[b]));
          // body[0] is pushed along the normal and body[1] against it, hence the signs: if this
          // contact's body[0] moves 0.1 along its normal, depth drops by 0.1; the same move of its
          // body[1] adds 0.1.
          contact.penetration += XMVectorGetX(XMVector3Dot(deltaPosition, normal)) * (b == 0 ? -1.0f : 1.0f);
        }
      }
    }
    ++m_positionIterationsUsed;
  }
}

void RigidContactResolver::AdjustVelocities(RigidContact* contacts, unsigned numContacts, float duration) {
  m_velocityIterationsUsed = 0;
  while (m_velocityIterationsUsed < m_velocityIterations) {
    // The contact that needs the largest change; the first of equal values wins.
    float largest = m_velocityEpsilon;
    // Only a contact whose desired change is strictly above the epsilon is chosen.
    unsigned index = numContacts;
    for (unsigned i = 0; i < numContacts; ++i) {
      if (contacts[i].desiredDeltaVelocity > largest) {
        largest = contacts[i].desiredDeltaVelocity;
        index = i;
      }
    }
    if (index == numContacts) break;

    RigidContact& resolved = contacts[index];
    resolved.MatchAwakeState();
    XMFLOAT3 velocityChange[2];
    XMFLOAT3 rotationChange[2];
    resolved.ApplyVelocityChange(velocityChange, rotationChange);

    // A body's new velocity changes the closing speed of all its contacts.
    for (unsigned i = 0; i < numContacts; ++i) {
      RigidContact& contact = contacts[i];
      const XMMATRIX worldToContact = XMMatrixTranspose(XMLoadFloat3x3(&contact.contactToWorld));
      for (unsigned b = 0; b < 2; ++b) {
        if (contact.body[b] == nullptr) continue;
        for (unsigned d = 0; d < 2; ++d) {
          if (contact.body[b] != resolved.body[d]) continue;
          const XMVECTOR deltaVel =
              XMLoadFloat3(&velocityChange[d]) +
              XMVector3Cross(XMLoadFloat3(&rotationChange[d]), XMLoadFloat3(&contact.relativeContactPosition[b]));
          // contactVelocity is body[0]'s velocity minus body[1]'s in contact coordinates, so a
          // change to the body in slot 1 enters negated: body[1] gaining 1 along the normal lowers
          // x by 1.
          const XMVECTOR change = XMVector3TransformNormal(deltaVel, worldToContact) * (b == 0 ? 1.0f : -1.0f);
          XMStoreFloat3(&contact.contactVelocity, XMLoadFloat3(&contact.contactVelocity) + change);
          // Recomputed after each added change, so the restitution cut-off sees the updated
          // closing speed.
          contact.CalculateDesiredDeltaVelocity(duration);
        }
      }
    }
    ++m_velocityIterationsUsed;
  }
}

/*
 * Keeps body and generator pairs in a vector. Each ApplyAllForces hands every pair's body and the
 * step duration to its generator, in the order the pairs were added.
 */
#include "physics/force_registry.h"

#include <algorithm>

#include "physics/force_generator.h"

void ForceRegistry::Add(RigidBody* body, ForceGenerator* fg) { m_registrations.push_back({body, fg}); }

void ForceRegistry::Remove(RigidBody* body, ForceGenerator* fg) {
  // std::erase compares both pointers, so removing a pair that was never added changes nothing.
  std::erase(m_registrations, ForceRegistration{body, fg});
}

void ForceRegistry::Clear() { m_registrations.clear(); }

void ForceRegistry::ApplyAllForces(float duration) {
  for (const ForceRegistration& registration : m_registrations)
    registration.fg->VUpdateForce(registration.body, duration);
}

/*
 * Derives component type ids by hashing names, and gives a component's owner id, which is 0
 * without an owner.
 */
#include "actors/actor_component.h"

#include <cstdint>

#include "actors/actor.h"

ActorComponent::~ActorComponent() { m_owner.reset(); }

ComponentTypeId ActorComponent::ComponentIdFromName(const std::string& name) {
  constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ull;
  constexpr std::uint64_t kPrime = 0x100000001b3ull;
  std::uint64_t hash = kOffsetBasis;
  for (const char c : name) {
    // The cast stops bytes above 127 from sign-extending, so the id does not depend on whether
    // char is signed.
    hash ^= static_cast<unsigned char>(c);
    hash *= kPrime;
  }
  return static_cast<ComponentTypeId>(hash & 0xffffffffull);
}

ActorId ActorComponent::GetOwnerId() const { return m_owner ? m_owner->GetId() : 0; }

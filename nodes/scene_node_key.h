#pragma once
// The key under which a scene records an actor's node: the actor and the render
// component that built the node.
#include <cstddef>
#include <cstdint>

#include "events/id_types.h"

struct SceneNodeKey {
  ActorId actorId = 0;
  ComponentTypeId componentId = 0;

  bool operator==(const SceneNodeKey& other) const = default;
};

// 64-bit FNV-1a of the actor id's four bytes in memory order, XOR the component id.
struct SceneNodeKeyHash {
  std::size_t operator()(const SceneNodeKey& key) const {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&key.actorId);
    for (std::size_t i = 0; i < sizeof(key.actorId); ++i) {
      hash ^= bytes[i];
      hash *= 0x100000001b3ull;
    }
    return static_cast<std::size_t>(hash ^ static_cast<std::uint64_t>(key.componentId));
  }
};

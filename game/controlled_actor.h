#pragma once
// The actor a movement controller drives (the one the game logic holds under
// the nearest actor id on the way up from the controlled node), and the
// per-frame lookup of one of an actor's components.
#include <memory>
#include <string>

#include "actors/actor.h"
#include "actors/actor_component.h"
#include "engine/lock_weak.h"

class SceneNode;

// Empty when no actor has that id, or while there is no engine or logic.
std::shared_ptr<Actor> ControlledActor(SceneNode& node);

// The actor's component of class T, found by an id worked out once per class:
// looking it up by name would build the name's string on every frame.
template <typename T>
std::shared_ptr<T> ComponentOfActor(const Actor& actor) {
  static const ComponentTypeId id = ActorComponent::ComponentIdFromName(T::g_Name);
  return LockWeak(actor.GetComponentById<T>(id));
}

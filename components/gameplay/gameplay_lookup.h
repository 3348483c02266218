#pragma once
// What the gameplay components look up while they work: the game logic, the
// game time, actors by name and the components of an actor. Each answer is
// empty (or false) when the thing is missing, and the caller then skips its
// work for the frame instead of following a null pointer; the lookups are
// repeated on every use, so an actor created later is found from then on.
#include <memory>
#include <string>

#include "actors/actor.h"
#include "actors/actor_component.h"
#include "engine/lock_weak.h"

class BaseEngineLogic;

namespace gameplay {

// Null when there is no engine or it has no logic.
BaseEngineLogic* CurrentLogic();
// Whether the logic exists and is in its running state (4).
bool IsLevelRunning();
// The engine timer's total seconds; false when there is no engine.
bool GameSeconds(float& seconds);
// Empty when there is no logic or no actor of that name.
std::shared_ptr<Actor> FindActorByName(const std::string& name);

// A name of another actor that a component's settings give, and what the
// component does when the level has no actor of that name, or when the name is
// its own actor's. `where` is content_xml::Where of the element the name was
// read from; empty for a name the content never gave (a component's default).
struct NamedActor {
  std::string where;
  const char* setting;
  std::string name;
  const char* withoutIt;
  // Null where naming its own actor makes sense.
  const char* itself;
};
// Once the level is built: says, once, a name that finds no actor, or finds the
// component's own actor where `itself` says that makes no sense. Nothing
// changes either way.
void SayUnmatchedName(BaseEngineLogic& logic, const ActorComponent& component, const NamedActor& named);

// The actor's component of class T, found by the id of T's name; empty for a
// null actor or one without it.
template <typename T>
std::shared_ptr<T> ComponentOf(const Actor* actor) {
  if (actor == nullptr) return {};
  static const ComponentTypeId kId = ActorComponent::ComponentIdFromName(T::g_Name);
  return LockWeak(actor->GetComponentById<T>(kId));
}

template <typename T>
std::shared_ptr<T> ComponentOf(const std::shared_ptr<Actor>& actor) {
  return ComponentOf<T>(actor.get());
}

}  // namespace gameplay

/*
 * Answers the gameplay lookups from the global engine, checking for a missing engine or logic
 * before each use, and writes the content notice for a named actor the built level lacks or that
 * is the component's own actor.
 */
#include "components/gameplay/gameplay_lookup.h"

#include "actors/base_engine_logic.h"
#include "engine/content_notice.h"
#include "engine/content_xml.h"
#include "engine/engine.h"

namespace gameplay {

BaseEngineLogic* CurrentLogic() { return g_engine != nullptr ? g_engine->GetEngineLogic() : nullptr; }

bool IsLevelRunning() {
  const BaseEngineLogic* logic = CurrentLogic();
  return logic != nullptr && logic->GetState() == LogicState_Running;
}

bool GameSeconds(float& seconds) {
  if (g_engine == nullptr) return false;
  seconds = g_engine->GetTimer().GetTotalSeconds();
  return true;
}

std::shared_ptr<Actor> FindActorByName(const std::string& name) {
  BaseEngineLogic* logic = CurrentLogic();
  if (logic == nullptr) return {};
  return LockWeak(logic->VGetActorByName(name));
}

void SayUnmatchedName(BaseEngineLogic& logic, const ActorComponent& component, const NamedActor& named) {
  const std::shared_ptr<Actor> owner = component.GetOwner();
  // An empty where marks a default name the content never gave, so nothing is said; without an
  // owner there is nothing to compare.
  if (named.where.empty() || !owner) return;
  const std::shared_ptr<Actor> found = LockWeak(logic.VGetActorByName(named.name));
  const std::string setting = std::string("<") + named.setting + "> " + content_xml::InQuotes(named.name);
  if (!found) {
    ContentNotice(named.where + ": " + setting + " names no actor of the level; " + named.withoutIt);
    return;
  }
  // Naming its own actor is said only when itself supplies the text.
  if (found == owner && named.itself != nullptr) {
    ContentNotice(named.where + ": " + setting + " names its own actor; " + named.itself);
  }
}

}  // namespace gameplay

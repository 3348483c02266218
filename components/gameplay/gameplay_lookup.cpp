#include "components/gameplay/gameplay_lookup.h"

#include "actors/base_engine_logic.h"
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

}  // namespace gameplay

/*
 * Resolves the controlled node's actor id to the logic's actor, checking id zero, the engine and
 * the logic before any lookup.
 */
#include "game/controlled_actor.h"

#include "actors/base_engine_logic.h"
#include "engine/engine.h"
#include "engine/lock_weak.h"
#include "nodes/scene_node.h"

std::shared_ptr<Actor> ControlledActor(SceneNode& node) {
  const ActorId id = node.VFindActorId();
  if (id == 0 || g_engine == nullptr || g_engine->GetEngineLogic() == nullptr) return nullptr;
  return LockWeak(g_engine->GetEngineLogic()->VFindActor(id));
}

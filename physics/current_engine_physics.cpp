/*
 * Finds the physics facade through the global engine and its game logic, returning null at the
 * first missing link.
 */
#include "physics/current_engine_physics.h"

#include "actors/base_engine_logic.h"
#include "engine/engine.h"

IEnginePhysics* CurrentEnginePhysics() {
  if (g_engine == nullptr) return nullptr;
  BaseEngineLogic* logic = g_engine->GetEngineLogic();
  return logic != nullptr ? logic->VGetPhysics() : nullptr;
}

#pragma once
// The game's logic until its own rules exist: the base logic with the physics
// facade, and an actor factory that knows the physics and gameplay components.
#include <memory>

#include "actors/base_engine_logic.h"

class GameLogic : public BaseEngineLogic {
 public:
  // Makes the physics facade, which subscribes its listeners.
  GameLogic();

  std::unique_ptr<ActorFactory> VMakeActorFactory() override;
};

#pragma once
// The game logic as the engine drives it: load the start level, step once per
// frame, take views and hand back their list for rendering and input. The
// logic itself (actors, states, level files) lives above the engine core.
#include <memory>

#include "engine/i_engine_view.h"
#include "events/id_types.h"

class BaseEngineLogic;

class IEngineLogic {
 public:
  virtual ~IEngineLogic() = default;

  // False when the file has no root element.
  virtual bool VLoadLevel(const char* file) = 0;
  virtual void VUpdate(float totalSeconds, float elapsedSeconds) = 0;
  virtual void VAttachView(std::shared_ptr<IEngineView> view, ActorId actorId) = 0;
  // The live list: the engine renders it front to back and routes input back to front.
  virtual const EngineViewList& VGetViews() const = 0;
  // The logic as the upper layers use it; null for a logic that is no BaseEngineLogic.
  virtual BaseEngineLogic* VAsBaseEngineLogic() = 0;
};

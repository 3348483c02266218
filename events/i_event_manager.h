#pragma once
#include <memory>

#include "events/delegate.h"
#include "events/i_event_data.h"

// The global slot is a plain pointer to a manager owned elsewhere (the engine
// owns its one manager). Making a manager global never destroys another one:
// the slot is simply pointed at the newcomer, so a manager always has exactly
// one owner and can never be freed twice.
class IEventManager {
 public:
  // With makeGlobal the new manager takes the global slot.
  explicit IEventManager(bool makeGlobal);
  // Empties the global slot when it holds this manager.
  virtual ~IEventManager();

  IEventManager(const IEventManager&) = delete;
  IEventManager& operator=(const IEventManager&) = delete;

  virtual bool VSubscribe(const EventDelegate& listener, const EventTypeId& type) = 0;
  virtual bool VUnsubscribe(const EventDelegate& listener, const EventTypeId& type) = 0;
  virtual bool VDispatchNow(const std::shared_ptr<IEventData>& event) = 0;
  virtual bool VEnqueue(const std::shared_ptr<IEventData>& event) = 0;
  virtual bool VDispatchQueued() = 0;
  virtual bool VCancelQueued(const EventTypeId& type, bool all) = 0;

  // An event of the registered class, from the global event factory; empty when
  // the type is not registered.
  static std::shared_ptr<IEventData> MakeEvent(EventTypeId type);
};

// The global manager, or null when none is global.
IEventManager* CurrentEventManager();

#pragma once
#include <array>
#include <cstdint>
#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "events/i_event_manager.h"

// Listener lists per event type and two queues. Triggered events reach every
// listener before VDispatchNow returns; queued events wait for the next
// VDispatchQueued, and events queued while that runs wait for the one after.
//
// Changing the listener lists during a delivery is safe: a listener removed
// while a delivery runs is never called again, not even by that delivery, and a
// listener added while a delivery runs is first called by the next delivery.
class EventManager : public IEventManager {
 public:
  EventManager(const std::string& name, bool makeGlobal);
  ~EventManager() override;

  // False, and nothing added, when an equal delegate is already listed for the type.
  bool VSubscribe(const EventDelegate& listener, const EventTypeId& type) override;
  // Removes the first equal delegate; false when there is none.
  bool VUnsubscribe(const EventDelegate& listener, const EventTypeId& type) override;
  // True when at least one listener was called.
  bool VDispatchNow(const std::shared_ptr<IEventData>& event) override;
  // Drops (false) an empty event and an event of a type nobody ever subscribed to.
  bool VEnqueue(const std::shared_ptr<IEventData>& event) override;
  bool VDispatchQueued() override;
  // Searches only the queue that collects new events; true when it removed one.
  bool VCancelQueued(const EventTypeId& type, bool all) override;

  friend std::ostream& operator<<(std::ostream& stream, const EventManager& manager);

 private:
  struct Listener {
    EventDelegate callback;
    bool removed = false;  // set instead of erasing while a delivery walks the list
  };
  using ListenerList = std::list<Listener>;

  void Deliver(ListenerList& listeners, const std::shared_ptr<IEventData>& event, bool& called);
  void PurgeRemovedListeners();

  std::unordered_map<EventTypeId, ListenerList> m_listeners;
  std::string m_name;
  // Vectors, so that a queued event costs no allocation once they have grown.
  std::array<std::vector<std::shared_ptr<IEventData>>, 2> m_queues;
  std::int32_t m_activeQueue = 0;
  // Nesting depth of running deliveries, and whether a removal is waiting for them to end.
  int m_deliveryDepth = 0;
  bool m_hasRemovedListeners = false;
};

/*
 * Routes events to delegates listed per event type, either at once through VDispatchNow or later
 * through two queues that VDispatchQueued swaps. Every delivery runs through Deliver, which counts
 * its nesting in m_deliveryDepth. While that depth is above zero, VUnsubscribe only marks entries,
 * and the outermost delivery purges them when it ends. VEnqueue and VCancelQueued both use the
 * queue that m_activeQueue names.
 */
#include "events/event_manager.h"

#include <ostream>

#include "events/event_factory.h"

EventManager::EventManager(const std::string& name, bool makeGlobal) : IEventManager(makeGlobal), m_name(name) {}

EventManager::~EventManager() = default;

// operator[] creates an empty list for a new type. That entry stays after all listeners leave, so
// VEnqueue still accepts the type.
bool EventManager::VSubscribe(const EventDelegate& listener, const EventTypeId& type) {
  ListenerList& listeners = m_listeners[type];
  for (const Listener& entry : listeners) {
    // Marked entries are skipped, so a listener removed during a delivery can subscribe again at
    // once.
    if (!entry.removed && entry.callback == listener) return false;
  }
  listeners.push_back(Listener{listener});
  return true;
}

bool EventManager::VUnsubscribe(const EventDelegate& listener, const EventTypeId& type) {
  const auto found = m_listeners.find(type);
  if (found == m_listeners.end()) return false;
  ListenerList& listeners = found->second;
  for (auto entry = listeners.begin(); entry != listeners.end(); ++entry) {
    if (entry->removed || !(entry->callback == listener)) continue;
    if (m_deliveryDepth > 0) {
      // A delivery may be standing on this entry; erase it once every delivery has ended.
      entry->removed = true;
      m_hasRemovedListeners = true;
    } else {
      listeners.erase(entry);
    }
    return true;
  }
  return false;
}

void EventManager::Deliver(ListenerList& listeners, const std::shared_ptr<IEventData>& event, bool& called) {
  // Entries are only appended during a delivery, never erased, so the first
  // `count` entries are exactly the listeners present when it began.
  std::size_t count = listeners.size();
  ++m_deliveryDepth;
  // With three listeners, one of which is added by the first callback, count is 3 and the added
  // fourth is not called. std::list keeps iterators valid across push_back.
  for (auto entry = listeners.begin(); count > 0; ++entry, --count) {
    if (entry->removed) continue;
    const EventDelegate callback = entry->callback;
    // This is set only for entries not marked removed, so a list holding only removed entries
    // reports false.
    called = true;
    callback(event);
  }
  // Only the outermost delivery purges, because an inner one could erase entries that an outer
  // loop still stands on.
  if (--m_deliveryDepth == 0 && m_hasRemovedListeners) PurgeRemovedListeners();
}

void EventManager::PurgeRemovedListeners() {
  for (auto& [type, listeners] : m_listeners) listeners.remove_if([](const Listener& entry) { return entry.removed; });
  m_hasRemovedListeners = false;
}

bool EventManager::VDispatchNow(const std::shared_ptr<IEventData>& event) {
  if (!event) return false;
  const auto found = m_listeners.find(event->VGetTypeId());
  if (found == m_listeners.end()) return false;
  bool called = false;
  Deliver(found->second, event, called);
  return called;
}

bool EventManager::VEnqueue(const std::shared_ptr<IEventData>& event) {
  if (!event) return false;
  if (!m_listeners.contains(event->VGetTypeId())) return false;
  m_queues[m_activeQueue].push_back(event);
  return true;
}

bool EventManager::VDispatchQueued() {
  const std::int32_t delivering = m_activeQueue;
  // Events that listeners enqueue from here on land in the other queue and wait for the next call.
  m_activeQueue = (m_activeQueue + 1) % 2;
  m_queues[m_activeQueue].clear();

  // A listener that dispatches the queue again clears this one: the size is read each time.
  auto& queue = m_queues[delivering];
  for (std::size_t index = 0; index < queue.size(); ++index) {
    // Moving the event out keeps this local alive even if a nested VDispatchQueued clears the
    // queue.
    const std::shared_ptr<IEventData> event = std::move(queue[index]);
    const auto found = m_listeners.find(event->VGetTypeId());
    if (found == m_listeners.end()) continue;
    bool called = false;
    Deliver(found->second, event, called);
  }
  queue.clear();
  // Returns true whether or not any event was delivered.
  return true;
}

bool EventManager::VCancelQueued(const EventTypeId& type, bool all) {
  // A type that was never subscribed can have no queued events, since VEnqueue refuses them.
  if (!m_listeners.contains(type)) return false;
  auto& queue = m_queues[m_activeQueue];
  bool removed = false;
  for (auto event = queue.begin(); event != queue.end();) {
    if ((*event)->VGetTypeId() != type) {
      ++event;
      continue;
    }
    event = queue.erase(event);
    removed = true;
    if (!all) break;
  }
  return removed;
}

std::ostream& operator<<(std::ostream& stream, const EventManager& manager) {
  // Saved and restored so the caller's stream formatting survives this dump.
  const std::ios_base::fmtflags flags = stream.flags();
  stream << "EventManager name: " << manager.m_name << std::endl;
  stream << "Contains listeners:" << std::endl;
  int entry = 1;
  for (const auto& [type, listeners] : manager.m_listeners) {
    stream << entry++ << ") Listener for event type id: " << type << " with name: " << EventFactory.GetName(type)
           << std::endl;
  }
  stream << "Current active queue: " << manager.m_activeQueue << std::endl;
  stream << "Events queue contains:" << std::endl;
  int counter = 1;
  for (std::size_t index = 0; index < manager.m_queues.size(); ++index) {
    stream << index << ") queue ->" << std::endl;
    for (const auto& event : manager.m_queues[index]) {
      stream << "\t" << counter++ << ") event id: " << event->VGetTypeId() << " with name: " << event->VGetTypeName()
             << std::endl;
    }
  }
  stream.flags(flags);
  return stream;
}

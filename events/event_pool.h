#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// Hands out events of one type made again and again (a move every frame, the
// update tick) without a heap allocation each time: an event object is reused
// once the pool holds the only reference left, that is once every queue and
// listener has let it go. A listener that keeps an event therefore keeps it
// unchanged. The pool grows to the most events of its type in flight at once,
// up to kMostPooled; past that, events are made fresh and not kept.
template <typename Event>
class EventPool {
 public:
  static constexpr std::size_t kMostPooled = 256;

  template <typename... Args>
  std::shared_ptr<Event> Make(Args&&... args) {
    const std::size_t count = m_events.size();
    // Starting after the last one handed out finds a free event at once in
    // the usual case, where events are let go in the order they were made.
    for (std::size_t step = 0; step < count; ++step) {
      const std::size_t index = (m_next + step) % count;
      std::shared_ptr<Event>& event = m_events[index];
      if (event.use_count() == 1) {
        *event = Event(std::forward<Args>(args)...);
        m_next = index + 1;
        return event;
      }
    }
    auto event = std::make_shared<Event>(std::forward<Args>(args)...);
    if (count < kMostPooled) {
      m_events.push_back(event);
      m_next = 0;
    }
    return event;
  }

  std::size_t GetPooledCount() const { return m_events.size(); }

 private:
  std::vector<std::shared_ptr<Event>> m_events;
  std::size_t m_next = 0;
};

#pragma once
#include "events/i_event_data.h"

// Common part of every event: the moment the event object was constructed.
// Payload-less events keep the empty text serialisation.
class BaseEventData : public IEventData {
 public:
  explicit BaseEventData(std::chrono::steady_clock::time_point creationTime) : m_creationTime(creationTime) {}

  std::chrono::steady_clock::time_point VGetCreationTime() const override { return m_creationTime; }
  void VWriteTo(std::ostream& out) const override {}
  void VReadFrom(std::istream& in) override {}

 private:
  std::chrono::steady_clock::time_point m_creationTime;
};

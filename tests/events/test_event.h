/*
 * TestEvent reports the type id it was built with and stamps its creation time from steady_clock.
 * MakeTestEvent returns it as IEventData for code that takes the base type.
 */
#pragma once
// A minimal event whose type id and tag are chosen by the test.
#include <chrono>
#include <memory>
#include <string>

#include "events/base_event_data.h"

class TestEvent : public BaseEventData {
 public:
  explicit TestEvent(EventTypeId type, int tag = 0)
      : BaseEventData(std::chrono::steady_clock::now()), m_type(type), m_tag(tag) {}

  EventTypeId VGetTypeId() const override { return m_type; }
  // The clone keeps the type and tag but gets a new timestamp, since the constructor reads now()
  // again.
  std::shared_ptr<IEventData> VClone() const override { return std::make_shared<TestEvent>(m_type, m_tag); }
  const std::string& VGetTypeName() const override {
    static const std::string kName = "TestEvent";
    return kName;
  }
  int GetTag() const { return m_tag; }

 private:
  EventTypeId m_type;
  int m_tag;
};

inline std::shared_ptr<IEventData> MakeTestEvent(EventTypeId type, int tag = 0) {
  return std::make_shared<TestEvent>(type, tag);
}

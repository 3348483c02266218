/*
 * Declares a tick event that must be built with both float times. Since the class has no getters,
 * the two values can be read only through the friend operator<<.
 */
#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include "events/base_event_data.h"

class EvtData_Update_Tick : public BaseEventData {
 public:
  static constexpr EventTypeId sk_EventType = 0xf0f5d183;
  static const std::string sk_EventName;

  EvtData_Update_Tick(float deltaSeconds, float totalSeconds);

  EventTypeId VGetTypeId() const override { return sk_EventType; }
  std::shared_ptr<IEventData> VClone() const override;
  const std::string& VGetTypeName() const override { return sk_EventName; }

  friend std::ostream& operator<<(std::ostream& stream, const EvtData_Update_Tick& event);

 private:
  float m_deltaTime;
  float m_totalTime;
};

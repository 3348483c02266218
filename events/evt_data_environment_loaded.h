/*
 * Declares an event that holds no payload: its type id, its name and the creation time kept by
 * BaseEventData are all it reports, and it overrides neither VWriteTo nor VReadFrom.
 */
#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include "events/base_event_data.h"

class EvtData_Environment_Loaded : public BaseEventData {
 public:
  static constexpr EventTypeId sk_EventType = 0x8e2ad6e6;
  static const std::string sk_EventName;

  EvtData_Environment_Loaded();

  EventTypeId VGetTypeId() const override { return sk_EventType; }
  std::shared_ptr<IEventData> VClone() const override;
  const std::string& VGetTypeName() const override { return sk_EventName; }
};

std::ostream& operator<<(std::ostream& stream, const EvtData_Environment_Loaded& event);

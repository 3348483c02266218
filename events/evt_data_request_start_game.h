/*
 * Declares an event with no payload, only a type id and a name. It declares no getters, no text
 * form and no stream printer of its own.
 */
#pragma once
#include <memory>
#include <string>

#include "events/base_event_data.h"

class EvtData_Request_Start_Game : public BaseEventData {
 public:
  static constexpr EventTypeId sk_EventType = 0x11f2b19d;
  static const std::string sk_EventName;

  EvtData_Request_Start_Game();

  EventTypeId VGetTypeId() const override { return sk_EventType; }
  std::shared_ptr<IEventData> VClone() const override;
  const std::string& VGetTypeName() const override { return sk_EventName; }
};

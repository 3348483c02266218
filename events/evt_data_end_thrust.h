/*
 * Event carrying one actor id that can change after construction and that it writes and reads as
 * text itself. Its type id and name are fixed for the class.
 */
#pragma once
#include <memory>
#include <string>

#include "events/base_event_data.h"
#include "events/id_types.h"

class EvtData_EndThrust : public BaseEventData {
 public:
  static constexpr EventTypeId sk_EventType = 0xe60f88a4;
  static const std::string sk_EventName;

  EvtData_EndThrust();
  explicit EvtData_EndThrust(ActorId actorId);

  EventTypeId VGetTypeId() const override { return sk_EventType; }
  std::shared_ptr<IEventData> VClone() const override;
  const std::string& VGetTypeName() const override { return sk_EventName; }
  void VWriteTo(std::ostream& out) const override;
  void VReadFrom(std::istream& in) override;

  ActorId GetActorId() const { return m_actorId; }
  /* Lets one event object take a new actor id without being built again. */
  void SetActorId(ActorId actorId) { m_actorId = actorId; }

 private:
  ActorId m_actorId;
};

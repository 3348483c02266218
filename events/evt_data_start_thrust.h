/*
 * Declares an event with an actor id and a float thrust, with cloning and a text form. The actor
 * id has a setter, while the thrust has only a getter.
 */
#pragma once
#include <memory>
#include <string>

#include "events/base_event_data.h"
#include "events/id_types.h"

class EvtData_StartThrust : public BaseEventData {
 public:
  static constexpr EventTypeId sk_EventType = 0x1d62d48c;
  static const std::string sk_EventName;

  EvtData_StartThrust();
  EvtData_StartThrust(ActorId actorId, float thrust);

  EventTypeId VGetTypeId() const override { return sk_EventType; }
  std::shared_ptr<IEventData> VClone() const override;
  const std::string& VGetTypeName() const override { return sk_EventName; }
  void VWriteTo(std::ostream& out) const override;
  void VReadFrom(std::istream& in) override;

  ActorId GetActorId() const { return m_actorId; }
  float GetThrust() const { return m_thrust; }
  /* Changes only this object; clones made earlier keep the old id. */
  void SetActorId(ActorId actorId) { m_actorId = actorId; }

 private:
  ActorId m_actorId;
  float m_thrust;
};

/*
 * Event with one actor id and no text serialisation of its own: it keeps BaseEventData's empty
 * VWriteTo and VReadFrom, so these never write the id.
 */
#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include "events/base_event_data.h"
#include "events/id_types.h"

class EvtData_Destroy_Particle_Component : public BaseEventData {
 public:
  /* VGetTypeId returns this for every instance. */
  static constexpr EventTypeId sk_EventType = 0x3118ee5d;
  static const std::string sk_EventName;

  EvtData_Destroy_Particle_Component();
  explicit EvtData_Destroy_Particle_Component(ActorId actorId);

  EventTypeId VGetTypeId() const override { return sk_EventType; }
  std::shared_ptr<IEventData> VClone() const override;
  const std::string& VGetTypeName() const override { return sk_EventName; }

  ActorId GetActorId() const { return m_actorId; }

 private:
  ActorId m_actorId;
};

std::ostream& operator<<(std::ostream& stream, const EvtData_Destroy_Particle_Component& event);

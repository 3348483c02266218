/*
 * Event with one actor id that is set only at construction. It keeps BaseEventData's empty text
 * serialisation, so VWriteTo and VReadFrom leave the id out.
 */
#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include "events/base_event_data.h"
#include "events/id_types.h"

class EvtData_Destroy_Particle_Force_Generator : public BaseEventData {
 public:
  /* VGetTypeId returns this for every instance. */
  static constexpr EventTypeId sk_EventType = 0xa2d9b463;
  static const std::string sk_EventName;

  EvtData_Destroy_Particle_Force_Generator();
  explicit EvtData_Destroy_Particle_Force_Generator(ActorId actorId);

  EventTypeId VGetTypeId() const override { return sk_EventType; }
  std::shared_ptr<IEventData> VClone() const override;
  const std::string& VGetTypeName() const override { return sk_EventName; }

  ActorId GetActorId() const { return m_actorId; }

 private:
  ActorId m_actorId;
};

std::ostream& operator<<(std::ostream& stream, const EvtData_Destroy_Particle_Force_Generator& event);

/*
 * Declares an event that carries an actor id and a Particle pointer the event does not delete.
 * Particle is only forward-declared, which is enough because the class stores and returns a
 * pointer.
 */
#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include "events/base_event_data.h"
#include "events/id_types.h"

class Particle;

class EvtData_New_Particle_Component : public BaseEventData {
 public:
  static constexpr EventTypeId sk_EventType = 0x4e170c71;
  static const std::string sk_EventName;

  EvtData_New_Particle_Component();
  EvtData_New_Particle_Component(ActorId actorId, Particle* particle);

  EventTypeId VGetTypeId() const override { return sk_EventType; }
  std::shared_ptr<IEventData> VClone() const override;
  const std::string& VGetTypeName() const override { return sk_EventName; }

  ActorId GetActorId() const { return m_actorId; }
  /* Null for a default-built event. */
  Particle* GetParticle() const { return m_particle; }

 private:
  ActorId m_actorId;
  Particle* m_particle;
};

std::ostream& operator<<(std::ostream& stream, const EvtData_New_Particle_Component& event);

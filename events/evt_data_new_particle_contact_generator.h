/*
 * Declares an event that passes an actor id and shared ownership of a ParticleContactGenerator to
 * listeners. The generator type is only forward-declared, which is enough for a std::shared_ptr
 * member.
 */
#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include "events/base_event_data.h"
#include "events/id_types.h"

class ParticleContactGenerator;

class EvtData_New_Particle_Contact_Generator : public BaseEventData {
 public:
  static constexpr EventTypeId sk_EventType = 0xd191e882;
  static const std::string sk_EventName;

  EvtData_New_Particle_Contact_Generator();
  EvtData_New_Particle_Contact_Generator(ActorId actorId, std::shared_ptr<ParticleContactGenerator> generator);

  EventTypeId VGetTypeId() const override { return sk_EventType; }
  std::shared_ptr<IEventData> VClone() const override;
  const std::string& VGetTypeName() const override { return sk_EventName; }

  ActorId GetActorId() const { return m_actorId; }
  /* Returns a copy of the shared_ptr, which adds a reference that keeps the generator alive while
     the caller holds it. */
  std::shared_ptr<ParticleContactGenerator> GetGenerator() const { return m_generator; }

 private:
  ActorId m_actorId;
  std::shared_ptr<ParticleContactGenerator> m_generator;
};

std::ostream& operator<<(std::ostream& stream, const EvtData_New_Particle_Contact_Generator& event);

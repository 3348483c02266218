/*
 * Defines an event that hands an actor id and a raw Particle pointer to listeners. The event
 * neither creates nor deletes the particle. VClone copies the pointer, so the clone and the
 * original point at the same particle. The printed form shows only the actor id.
 */
#include "events/evt_data_new_particle_component.h"

#include <ostream>

#include "events/event_text.h"

const std::string EvtData_New_Particle_Component::sk_EventName = "EvtData_New_Particle_Component";

EvtData_New_Particle_Component::EvtData_New_Particle_Component()
    : BaseEventData(std::chrono::steady_clock::now()), m_actorId(0), m_particle(nullptr) {}

EvtData_New_Particle_Component::EvtData_New_Particle_Component(ActorId actorId, Particle* particle)
    : BaseEventData(std::chrono::steady_clock::now()), m_actorId(actorId), m_particle(particle) {}

std::shared_ptr<IEventData> EvtData_New_Particle_Component::VClone() const {
  return std::make_shared<EvtData_New_Particle_Component>(m_actorId, m_particle);
}

std::ostream& operator<<(std::ostream& stream, const EvtData_New_Particle_Component& event) {
  const std::ios_base::fmtflags flags = stream.flags();
  WriteEventHeading(stream, event);
  stream << "Event actor id: " << event.GetActorId() << std::endl;
  stream.flags(flags);
  return stream;
}

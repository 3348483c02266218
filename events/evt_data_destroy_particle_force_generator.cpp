/*
 * Defines the force-generator destroy event. Each constructor stamps the current steady time, and
 * the default constructor uses actor id 0. Its stream form is the shared heading followed by one
 * actor id line, with the caller's flags put back afterwards.
 */
#include "events/evt_data_destroy_particle_force_generator.h"

#include <ostream>

#include "events/event_text.h"

const std::string EvtData_Destroy_Particle_Force_Generator::sk_EventName = "EvtData_Destroy_Particle_Force_Generator";

EvtData_Destroy_Particle_Force_Generator::EvtData_Destroy_Particle_Force_Generator()
    : BaseEventData(std::chrono::steady_clock::now()), m_actorId(0) {}

EvtData_Destroy_Particle_Force_Generator::EvtData_Destroy_Particle_Force_Generator(ActorId actorId)
    : BaseEventData(std::chrono::steady_clock::now()), m_actorId(actorId) {}

// Built rather than copied, so the clone carries its own creation time instead of this event's.
std::shared_ptr<IEventData> EvtData_Destroy_Particle_Force_Generator::VClone() const {
  return std::make_shared<EvtData_Destroy_Particle_Force_Generator>(m_actorId);
}

std::ostream& operator<<(std::ostream& stream, const EvtData_Destroy_Particle_Force_Generator& event) {
  const std::ios_base::fmtflags flags = stream.flags();
  WriteEventHeading(stream, event);
  stream << "Event actor id: " << event.GetActorId() << std::endl;
  stream.flags(flags);
  return stream;
}

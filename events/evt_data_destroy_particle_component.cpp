/*
 * Both constructors stamp the creation time with steady_clock::now(), and the default one sets the
 * actor id to 0. VClone builds a fresh event with the same id, so the clone gets its own time
 * stamp.
 */
#include "events/evt_data_destroy_particle_component.h"

#include <ostream>

#include "events/event_text.h"

const std::string EvtData_Destroy_Particle_Component::sk_EventName = "EvtData_Destroy_Particle_Component";

EvtData_Destroy_Particle_Component::EvtData_Destroy_Particle_Component()
    : BaseEventData(std::chrono::steady_clock::now()), m_actorId(0) {}

EvtData_Destroy_Particle_Component::EvtData_Destroy_Particle_Component(ActorId actorId)
    : BaseEventData(std::chrono::steady_clock::now()), m_actorId(actorId) {}

std::shared_ptr<IEventData> EvtData_Destroy_Particle_Component::VClone() const {
  return std::make_shared<EvtData_Destroy_Particle_Component>(m_actorId);
}

std::ostream& operator<<(std::ostream& stream, const EvtData_Destroy_Particle_Component& event) {
  // Restored at the end, because the heading switches the stream to decimal.
  const std::ios_base::fmtflags flags = stream.flags();
  WriteEventHeading(stream, event);
  stream << "Event actor id: " << event.GetActorId() << std::endl;
  stream.flags(flags);
  return stream;
}

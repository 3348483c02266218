/*
 * Defines an event that carries an actor id and a shared ParticleContactGenerator. The constructor
 * takes the shared_ptr by value and moves it in, so a temporary costs no extra reference-count
 * change. VClone copies the pointer, so the clone and the original share one generator. Only the
 * actor id is printed.
 */
#include "events/evt_data_new_particle_contact_generator.h"

#include <ostream>
#include <utility>

#include "events/event_text.h"

const std::string EvtData_New_Particle_Contact_Generator::sk_EventName = "EvtData_New_Particle_Contact_Generator";

EvtData_New_Particle_Contact_Generator::EvtData_New_Particle_Contact_Generator()
    : BaseEventData(std::chrono::steady_clock::now()), m_actorId(0), m_generator() {}

EvtData_New_Particle_Contact_Generator::EvtData_New_Particle_Contact_Generator(
    ActorId actorId, std::shared_ptr<ParticleContactGenerator> generator)
    : BaseEventData(std::chrono::steady_clock::now()), m_actorId(actorId), m_generator(std::move(generator)) {}

std::shared_ptr<IEventData> EvtData_New_Particle_Contact_Generator::VClone() const {
  return std::make_shared<EvtData_New_Particle_Contact_Generator>(m_actorId, m_generator);
}

std::ostream& operator<<(std::ostream& stream, const EvtData_New_Particle_Contact_Generator& event) {
  const std::ios_base::fmtflags flags = stream.flags();
  WriteEventHeading(stream, event);
  stream << "Event actor id: " << event.GetActorId() << std::endl;
  stream.flags(flags);
  return stream;
}

/*
 * Defines an event that carries two actor ids, both 0 by default. VWriteTo writes the first and
 * then the second, separated by spaces, and VReadFrom reads them in the same order. For example,
 * ids 5 and 9 become "5 9 " and read back unchanged. The printed form lists each id on its own
 * line after the heading.
 */
#include "events/evt_data_sphere_particle_contact.h"

#include <istream>
#include <ostream>

#include "events/event_text.h"

const std::string EvtData_Sphere_Particle_Contact::sk_EventName = "EvtData_Sphere_Particle_Contact";

EvtData_Sphere_Particle_Contact::EvtData_Sphere_Particle_Contact()
    : BaseEventData(std::chrono::steady_clock::now()), m_actor1Id(0), m_actor2Id(0) {}

EvtData_Sphere_Particle_Contact::EvtData_Sphere_Particle_Contact(ActorId actor1Id, ActorId actor2Id)
    : BaseEventData(std::chrono::steady_clock::now()), m_actor1Id(actor1Id), m_actor2Id(actor2Id) {}

// The clone keeps both ids in their places but gets a new creation time.
std::shared_ptr<IEventData> EvtData_Sphere_Particle_Contact::VClone() const {
  return std::make_shared<EvtData_Sphere_Particle_Contact>(m_actor1Id, m_actor2Id);
}

void EvtData_Sphere_Particle_Contact::VWriteTo(std::ostream& out) const {
  out << m_actor1Id << " " << m_actor2Id << " ";
}

void EvtData_Sphere_Particle_Contact::VReadFrom(std::istream& in) { in >> m_actor1Id >> m_actor2Id; }

std::ostream& operator<<(std::ostream& stream, const EvtData_Sphere_Particle_Contact& event) {
  const std::ios_base::fmtflags flags = stream.flags();
  WriteEventHeading(stream, event);
  stream << "Event actor1 id: " << event.GetActor1Id() << std::endl;
  stream << "Event actor2 id: " << event.GetActor2Id() << std::endl;
  stream.flags(flags);
  return stream;
}

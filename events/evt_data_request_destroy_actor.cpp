/*
 * Defines an event that names one actor by id, 0 by default. VWriteTo writes the id and a space,
 * and VReadFrom reads it back, so actor 42 round-trips through "42 ". VClone builds a new event
 * with the same id and a new creation time.
 */
#include "events/evt_data_request_destroy_actor.h"

#include <istream>
#include <ostream>

#include "events/event_text.h"

const std::string EvtData_Request_Destroy_Actor::sk_EventName = "EvtData_Request_Destroy_Actor";

EvtData_Request_Destroy_Actor::EvtData_Request_Destroy_Actor()
    : BaseEventData(std::chrono::steady_clock::now()), m_actorId(0) {}

EvtData_Request_Destroy_Actor::EvtData_Request_Destroy_Actor(ActorId actorId)
    : BaseEventData(std::chrono::steady_clock::now()), m_actorId(actorId) {}

std::shared_ptr<IEventData> EvtData_Request_Destroy_Actor::VClone() const {
  return std::make_shared<EvtData_Request_Destroy_Actor>(m_actorId);
}

// The trailing space separates this id from whatever is written next to the same stream.
void EvtData_Request_Destroy_Actor::VWriteTo(std::ostream& out) const { out << m_actorId << " "; }

void EvtData_Request_Destroy_Actor::VReadFrom(std::istream& in) { in >> m_actorId; }

std::ostream& operator<<(std::ostream& stream, const EvtData_Request_Destroy_Actor& event) {
  const std::ios_base::fmtflags flags = stream.flags();
  WriteEventHeading(stream, event);
  stream << "Event actor id: " << event.GetActorId() << std::endl;
  stream.flags(flags);
  return stream;
}

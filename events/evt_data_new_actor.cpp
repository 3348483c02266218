/*
 * Defines an event that carries an actor id and a view id, both 0 by default. VWriteTo writes them
 * separated by spaces in the order VReadFrom reads them. For example, actor 12 and view 3 give "12
 * 3 ", which reads back as the same pair.
 */
#include "events/evt_data_new_actor.h"

#include <istream>
#include <ostream>

#include "events/event_text.h"

const std::string EvtData_New_Actor::sk_EventName = "EvtData_New_Actor";

EvtData_New_Actor::EvtData_New_Actor() : BaseEventData(std::chrono::steady_clock::now()), m_actorId(0), m_viewId(0) {}

EvtData_New_Actor::EvtData_New_Actor(ActorId actorId, std::uint32_t viewId)
    : BaseEventData(std::chrono::steady_clock::now()), m_actorId(actorId), m_viewId(viewId) {}

// The clone keeps both ids but gets a new creation time from the constructor.
std::shared_ptr<IEventData> EvtData_New_Actor::VClone() const {
  return std::make_shared<EvtData_New_Actor>(m_actorId, m_viewId);
}

void EvtData_New_Actor::VWriteTo(std::ostream& out) const { out << m_actorId << " " << m_viewId << " "; }

void EvtData_New_Actor::VReadFrom(std::istream& in) { in >> m_actorId >> m_viewId; }

std::ostream& operator<<(std::ostream& stream, const EvtData_New_Actor& event) {
  const std::ios_base::fmtflags flags = stream.flags();
  WriteEventHeading(stream, event);
  stream << "Event actor id: " << event.GetActorId() << std::endl;
  stream << "Event view id: " << event.GetViewId() << std::endl;
  stream.flags(flags);
  return stream;
}

/*
 * Writes the actor id followed by a space, so that fields written after it stay separate when read
 * back with >>.
 */
#include "events/evt_data_end_thrust.h"

#include <istream>
#include <ostream>

const std::string EvtData_EndThrust::sk_EventName = "EvtData_EndThrust";

EvtData_EndThrust::EvtData_EndThrust() : BaseEventData(std::chrono::steady_clock::now()), m_actorId(0) {}

EvtData_EndThrust::EvtData_EndThrust(ActorId actorId)
    : BaseEventData(std::chrono::steady_clock::now()), m_actorId(actorId) {}

std::shared_ptr<IEventData> EvtData_EndThrust::VClone() const { return std::make_shared<EvtData_EndThrust>(m_actorId); }

void EvtData_EndThrust::VWriteTo(std::ostream& out) const { out << m_actorId << " "; }

// Reads only the id; the creation time stays the one set at construction.
void EvtData_EndThrust::VReadFrom(std::istream& in) { in >> m_actorId; }

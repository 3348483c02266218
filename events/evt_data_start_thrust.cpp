/*
 * Defines an event that carries an actor id and a float thrust, 0 and 0.0 by default. The text
 * form is the id and then the thrust, separated by spaces; for example, actor 3 with thrust 2.5
 * gives "3 2.5 ". VReadFrom reads them back in that order.
 */
#include "events/evt_data_start_thrust.h"

#include <istream>
#include <ostream>

const std::string EvtData_StartThrust::sk_EventName = "EvtData_StartThrust";

EvtData_StartThrust::EvtData_StartThrust()
    : BaseEventData(std::chrono::steady_clock::now()), m_actorId(0), m_thrust(0.0f) {}

EvtData_StartThrust::EvtData_StartThrust(ActorId actorId, float thrust)
    : BaseEventData(std::chrono::steady_clock::now()), m_actorId(actorId), m_thrust(thrust) {}

std::shared_ptr<IEventData> EvtData_StartThrust::VClone() const {
  return std::make_shared<EvtData_StartThrust>(m_actorId, m_thrust);
}

void EvtData_StartThrust::VWriteTo(std::ostream& out) const { out << m_actorId << " " << m_thrust << " "; }

void EvtData_StartThrust::VReadFrom(std::istream& in) { in >> m_actorId >> m_thrust; }

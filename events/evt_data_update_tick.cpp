/*
 * Defines a tick event that carries the seconds since the previous tick and the total seconds,
 * both given as floats by the caller, since there is no default constructor. The printer formats
 * each value by passing it with 6 to FloatToString.
 */
#include "events/evt_data_update_tick.h"

#include <ostream>

#include "events/event_text.h"
#include "foundation/string_helpers.h"

const std::string EvtData_Update_Tick::sk_EventName = "EvtData_Update_Tick";

EvtData_Update_Tick::EvtData_Update_Tick(float deltaSeconds, float totalSeconds)
    : BaseEventData(std::chrono::steady_clock::now()), m_deltaTime(deltaSeconds), m_totalTime(totalSeconds) {}

// Copies both times; the clone gets a new creation time.
std::shared_ptr<IEventData> EvtData_Update_Tick::VClone() const {
  return std::make_shared<EvtData_Update_Tick>(m_deltaTime, m_totalTime);
}

std::ostream& operator<<(std::ostream& stream, const EvtData_Update_Tick& event) {
  const std::ios_base::fmtflags flags = stream.flags();
  WriteEventHeading(stream, event);
  stream << "Event delta time: " << FloatToString(event.m_deltaTime, 6) << std::endl;
  stream << "Event total time: " << FloatToString(event.m_totalTime, 6) << std::endl;
  stream.flags(flags);
  return stream;
}

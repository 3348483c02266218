/*
 * Defines a payload-less event: it holds only its creation time, keeps the empty text
 * serialisation, and its stream form is the heading alone.
 */
#include "events/evt_data_environment_loaded.h"

#include <ostream>

#include "events/event_text.h"

const std::string EvtData_Environment_Loaded::sk_EventName = "EvtData_Environment_Loaded";

EvtData_Environment_Loaded::EvtData_Environment_Loaded() : BaseEventData(std::chrono::steady_clock::now()) {}

std::shared_ptr<IEventData> EvtData_Environment_Loaded::VClone() const {
  // A fresh event, so the clone has a new time stamp.
  return std::make_shared<EvtData_Environment_Loaded>();
}

std::ostream& operator<<(std::ostream& stream, const EvtData_Environment_Loaded& event) {
  const std::ios_base::fmtflags flags = stream.flags();
  WriteEventHeading(stream, event);
  stream.flags(flags);
  return stream;
}

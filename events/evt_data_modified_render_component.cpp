/*
 * Defines an event that carries an actor id and a component type id. Both constructors stamp the
 * creation time with steady_clock::now(). VClone also goes through a constructor, so the copy gets
 * a fresh time. The text written by VWriteTo and read by VReadFrom holds only the actor id.
 */
#include "events/evt_data_modified_render_component.h"

#include <istream>
#include <ostream>

#include "events/event_text.h"

const std::string EvtData_Modified_Render_Component::sk_EventName = "EvtData_Modified_Render_Component";

EvtData_Modified_Render_Component::EvtData_Modified_Render_Component()
    : BaseEventData(std::chrono::steady_clock::now()), m_actorId(0), m_componentId(0) {}

EvtData_Modified_Render_Component::EvtData_Modified_Render_Component(ActorId actorId, ComponentTypeId componentId)
    : BaseEventData(std::chrono::steady_clock::now()), m_actorId(actorId), m_componentId(componentId) {}

std::shared_ptr<IEventData> EvtData_Modified_Render_Component::VClone() const {
  return std::make_shared<EvtData_Modified_Render_Component>(m_actorId, m_componentId);
}

void EvtData_Modified_Render_Component::VWriteTo(std::ostream& out) const { out << m_actorId; }

void EvtData_Modified_Render_Component::VReadFrom(std::istream& in) { in >> m_actorId; }

std::ostream& operator<<(std::ostream& stream, const EvtData_Modified_Render_Component& event) {
  // Only the format flags are saved and put back; a width, fill or precision changed by the
  // inserted text is not restored.
  const std::ios_base::fmtflags flags = stream.flags();
  WriteEventHeading(stream, event);
  stream << "Event actor id: " << event.GetActorId() << std::endl;
  stream.flags(flags);
  return stream;
}

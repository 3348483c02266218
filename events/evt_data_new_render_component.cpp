/*
 * Defines an event that carries an actor id, a component type id and a shared SceneNode. The
 * default constructor leaves the scene node empty and both ids at 0. VClone passes on the same
 * shared_ptr, so the clone and the original refer to one node, while the creation time is stamped
 * anew. The printed form shows only the actor id.
 */
#include "events/evt_data_new_render_component.h"

#include <ostream>
#include <utility>

#include "events/event_text.h"

const std::string EvtData_New_Render_Component::sk_EventName = "EvtData_New_Render_Component";

EvtData_New_Render_Component::EvtData_New_Render_Component()
    : BaseEventData(std::chrono::steady_clock::now()), m_actorId(0), m_componentId(0), m_sceneNode() {}

EvtData_New_Render_Component::EvtData_New_Render_Component(ActorId actorId, ComponentTypeId componentId,
                                                           std::shared_ptr<SceneNode> sceneNode)
    : BaseEventData(std::chrono::steady_clock::now()),
      m_actorId(actorId),
      m_componentId(componentId),
      m_sceneNode(std::move(sceneNode)) {}

std::shared_ptr<IEventData> EvtData_New_Render_Component::VClone() const {
  return std::make_shared<EvtData_New_Render_Component>(m_actorId, m_componentId, m_sceneNode);
}

std::ostream& operator<<(std::ostream& stream, const EvtData_New_Render_Component& event) {
  const std::ios_base::fmtflags flags = stream.flags();
  WriteEventHeading(stream, event);
  stream << "Event actor id: " << event.GetActorId() << std::endl;
  stream.flags(flags);
  return stream;
}

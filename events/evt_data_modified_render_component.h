/*
 * Declares an event that carries an actor id and a component type id, both zero from the default
 * constructor, with getters, cloning, a text form and a stream printer. sk_EventType and
 * sk_EventName identify the class to the rest of the event system.
 */
#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include "events/base_event_data.h"
#include "events/id_types.h"

class EvtData_Modified_Render_Component : public BaseEventData {
 public:
  static constexpr EventTypeId sk_EventType = 0x80fe9766;
  static const std::string sk_EventName;

  EvtData_Modified_Render_Component();
  EvtData_Modified_Render_Component(ActorId actorId, ComponentTypeId componentId);

  EventTypeId VGetTypeId() const override { return sk_EventType; }
  std::shared_ptr<IEventData> VClone() const override;
  const std::string& VGetTypeName() const override { return sk_EventName; }
  void VWriteTo(std::ostream& out) const override;
  void VReadFrom(std::istream& in) override;

  ActorId GetActorId() const { return m_actorId; }
  ComponentTypeId GetComponentId() const { return m_componentId; }

 private:
  ActorId m_actorId;
  /* VClone copies it, but it is not part of the VWriteTo/VReadFrom text. */
  ComponentTypeId m_componentId;
};

std::ostream& operator<<(std::ostream& stream, const EvtData_Modified_Render_Component& event);

/*
 * Declares an event that carries an actor id and a shared SceneNode, with cloning and getters.
 * SceneNode is only forward-declared, since it is used only through shared_ptr members and return
 * values.
 */
#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include "events/base_event_data.h"
#include "events/id_types.h"

class SceneNode;

class EvtData_New_Smoke_Component : public BaseEventData {
 public:
  static constexpr EventTypeId sk_EventType = 0xc2dcf0ec;
  static const std::string sk_EventName;

  EvtData_New_Smoke_Component();
  EvtData_New_Smoke_Component(ActorId actorId, std::shared_ptr<SceneNode> sceneNode);

  EventTypeId VGetTypeId() const override { return sk_EventType; }
  std::shared_ptr<IEventData> VClone() const override;
  const std::string& VGetTypeName() const override { return sk_EventName; }

  ActorId GetActorId() const { return m_actorId; }
  /* Returns a shared_ptr copy, which keeps the node alive while the caller holds it. */
  std::shared_ptr<SceneNode> GetSceneNode() const { return m_sceneNode; }

 private:
  ActorId m_actorId;
  std::shared_ptr<SceneNode> m_sceneNode;
};

std::ostream& operator<<(std::ostream& stream, const EvtData_New_Smoke_Component& event);

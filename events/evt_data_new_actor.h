/*
 * Declares an event that pairs an actor id with a 32-bit view id, with getters, cloning, a text
 * form and a stream printer.
 */
#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "events/base_event_data.h"
#include "events/id_types.h"

class EvtData_New_Actor : public BaseEventData {
 public:
  static constexpr EventTypeId sk_EventType = 0xe86c7c31;
  static const std::string sk_EventName;

  EvtData_New_Actor();
  EvtData_New_Actor(ActorId actorId, std::uint32_t viewId);

  EventTypeId VGetTypeId() const override { return sk_EventType; }
  std::shared_ptr<IEventData> VClone() const override;
  const std::string& VGetTypeName() const override { return sk_EventName; }
  void VWriteTo(std::ostream& out) const override;
  void VReadFrom(std::istream& in) override;

  ActorId GetActorId() const { return m_actorId; }
  std::uint32_t GetViewId() const { return m_viewId; }

 private:
  ActorId m_actorId;
  /* Written and read after the actor id, so it survives a VWriteTo/VReadFrom round trip. */
  std::uint32_t m_viewId;
};

std::ostream& operator<<(std::ostream& stream, const EvtData_New_Actor& event);

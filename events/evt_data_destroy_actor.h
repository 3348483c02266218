/*
 * Event carrying one actor id, 0 by default, with its own text write and read and a stream
 * operator. Its fixed type id and name identify it to the factory and to listeners.
 */
#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include "events/base_event_data.h"
#include "events/id_types.h"

class EvtData_Destroy_Actor : public BaseEventData {
 public:
  /* VGetTypeId returns this for every instance, and listener lists are keyed by it. */
  static constexpr EventTypeId sk_EventType = 0x77dd2b3a;
  static const std::string sk_EventName;

  explicit EvtData_Destroy_Actor(ActorId actorId = 0);

  EventTypeId VGetTypeId() const override { return sk_EventType; }
  std::shared_ptr<IEventData> VClone() const override;
  const std::string& VGetTypeName() const override { return sk_EventName; }
  void VWriteTo(std::ostream& out) const override;
  void VReadFrom(std::istream& in) override;

  ActorId GetActorId() const { return m_actorId; }

 private:
  ActorId m_actorId;
};

std::ostream& operator<<(std::ostream& stream, const EvtData_Destroy_Actor& event);

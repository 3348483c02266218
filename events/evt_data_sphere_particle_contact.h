/*
 * Declares an event that names a pair of actors by id, returned in construction order by
 * GetActor1Id and GetActor2Id, with cloning, a text form and a stream printer.
 */
#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include "events/base_event_data.h"
#include "events/id_types.h"

class EvtData_Sphere_Particle_Contact : public BaseEventData {
 public:
  static constexpr EventTypeId sk_EventType = 0xbd210ebb;
  static const std::string sk_EventName;

  EvtData_Sphere_Particle_Contact();
  EvtData_Sphere_Particle_Contact(ActorId actor1Id, ActorId actor2Id);

  EventTypeId VGetTypeId() const override { return sk_EventType; }
  std::shared_ptr<IEventData> VClone() const override;
  const std::string& VGetTypeName() const override { return sk_EventName; }
  void VWriteTo(std::ostream& out) const override;
  void VReadFrom(std::istream& in) override;

  ActorId GetActor1Id() const { return m_actor1Id; }
  ActorId GetActor2Id() const { return m_actor2Id; }

 private:
  ActorId m_actor1Id;
  /* Written and read after m_actor1Id; changing the order in only one of VWriteTo or VReadFrom
     would swap the two ids when read back. */
  ActorId m_actor2Id;
};

std::ostream& operator<<(std::ostream& stream, const EvtData_Sphere_Particle_Contact& event);

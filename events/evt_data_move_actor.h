/*
 * Declares an event that carries an actor id and a transform held as a stored XMFLOAT4X4.
 * GetMatrix returns the stored form as it is, while GetMatrixVector loads it into an XMMATRIX for
 * vector math.
 */
#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include "events/base_event_data.h"
#include "events/id_types.h"
#include "platform/math/directx_math.h"

class EvtData_Move_Actor : public BaseEventData {
 public:
  static constexpr EventTypeId sk_EventType = 0xeeaa0a40;
  static const std::string sk_EventName;

  // Actor 0 with the identity matrix.
  EvtData_Move_Actor();
  EvtData_Move_Actor(ActorId actorId, const DirectX::XMFLOAT4X4& matrix);

  EventTypeId VGetTypeId() const override { return sk_EventType; }
  std::shared_ptr<IEventData> VClone() const override;
  const std::string& VGetTypeName() const override { return sk_EventName; }
  void VWriteTo(std::ostream& out) const override;
  void VReadFrom(std::istream& in) override;

  ActorId GetActorId() const { return m_actorId; }
  const DirectX::XMFLOAT4X4& GetMatrix() const { return m_matrix; }
  // Loads a new copy on each call; changes to the returned XMMATRIX never reach the event.
  DirectX::XMMATRIX GetMatrixVector() const { return DirectX::XMLoadFloat4x4(&m_matrix); }

 private:
  ActorId m_actorId;
  DirectX::XMFLOAT4X4 m_matrix;
};

std::ostream& operator<<(std::ostream& stream, const EvtData_Move_Actor& event);

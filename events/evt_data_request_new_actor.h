#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "events/base_event_data.h"
#include "events/id_types.h"
#include "platform/math/directx_math.h"

class EvtData_Request_New_Actor : public BaseEventData {
 public:
  static constexpr EventTypeId sk_EventType = 0x40378c64;
  static const std::string sk_EventName;

  // Resource "", no initial transform (identity), server actor id 0xFFFFFFFF, view id 0.
  EvtData_Request_New_Actor();
  // A null transform means none; the stored matrix is then the identity.
  EvtData_Request_New_Actor(const std::string& actorResource, const DirectX::XMFLOAT4X4* initialTransform,
                            ActorId serverActorId, std::uint32_t viewId);
  EvtData_Request_New_Actor(const std::string& actorResource, DirectX::FXMMATRIX initialTransform,
                            ActorId serverActorId, std::uint32_t viewId);

  EventTypeId VGetTypeId() const override { return sk_EventType; }
  // The clone does not carry the view id: it has view id 0.
  std::shared_ptr<IEventData> VClone() const override;
  const std::string& VGetTypeName() const override { return sk_EventName; }
  void VWriteTo(std::ostream& out) const override;
  void VReadFrom(std::istream& in) override;

  const std::string& GetActorResource() const { return m_actorResource; }
  // Null when the request has no initial transform.
  const DirectX::XMFLOAT4X4* GetInitialTransform() const {
    return m_hasInitialTransform ? &m_initialTransform : nullptr;
  }
  ActorId GetServerActorId() const { return m_serverActorId; }
  std::uint32_t GetViewId() const { return m_viewId; }

  friend std::ostream& operator<<(std::ostream& stream, const EvtData_Request_New_Actor& event);

 private:
  std::string m_actorResource;
  bool m_hasInitialTransform;
  DirectX::XMFLOAT4X4 m_initialTransform;
  ActorId m_serverActorId;
  std::uint32_t m_viewId;
};

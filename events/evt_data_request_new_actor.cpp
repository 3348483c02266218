/*
 * Defines a request event that carries an actor resource name, an optional initial transform, a
 * server actor id and a view id. m_hasInitialTransform records whether a transform exists; without
 * one the stored matrix stays the identity, and the text form leaves it out. The XMMATRIX
 * constructor always counts as having a transform. VClone goes through the pointer constructor
 * with GetInitialTransform, which is null exactly when the flag is false, so the flag carries
 * over.
 */
#include "events/evt_data_request_new_actor.h"

#include <istream>
#include <ostream>

#include "events/event_text.h"
#include "foundation/identity_float4x4.h"
#include "foundation/math_stream.h"

const std::string EvtData_Request_New_Actor::sk_EventName = "EvtData_Request_New_Actor";

EvtData_Request_New_Actor::EvtData_Request_New_Actor()
    : BaseEventData(std::chrono::steady_clock::now()),
      m_actorResource(),
      m_hasInitialTransform(false),
      m_initialTransform(IdentityFloat4x4()),
      m_serverActorId(0xFFFFFFFF),
      m_viewId(0) {}

EvtData_Request_New_Actor::EvtData_Request_New_Actor(const std::string& actorResource,
                                                     const DirectX::XMFLOAT4X4* initialTransform, ActorId serverActorId,
                                                     std::uint32_t viewId)
    : BaseEventData(std::chrono::steady_clock::now()),
      m_actorResource(actorResource),
      m_hasInitialTransform(initialTransform != nullptr),
      m_initialTransform(initialTransform ? *initialTransform : IdentityFloat4x4()),
      m_serverActorId(serverActorId),
      m_viewId(viewId) {}

EvtData_Request_New_Actor::EvtData_Request_New_Actor(const std::string& actorResource,
                                                     DirectX::FXMMATRIX initialTransform, ActorId serverActorId,
                                                     std::uint32_t viewId)
    : BaseEventData(std::chrono::steady_clock::now()),
      m_actorResource(actorResource),
      m_hasInitialTransform(true),
      m_serverActorId(serverActorId),
      m_viewId(viewId) {
  // m_initialTransform is left out of the initializer list, so this store is what fills it.
  DirectX::XMStoreFloat4x4(&m_initialTransform, initialTransform);
}

std::shared_ptr<IEventData> EvtData_Request_New_Actor::VClone() const {
  return std::make_shared<EvtData_Request_New_Actor>(m_actorResource, GetInitialTransform(), m_serverActorId, 0u);
}

void EvtData_Request_New_Actor::VWriteTo(std::ostream& out) const {
  // Without boolalpha the flag prints as 0 or 1, the form that VReadFrom's bool extraction
  // expects. For example, resource a.xml with no transform and server id 7 gives "a.xml 0 7 ".
  out << m_actorResource << " " << m_hasInitialTransform << " ";
  if (m_hasInitialTransform) WriteMatrixValues(out, m_initialTransform);
  // The view id is not part of the text form.
  out << m_serverActorId << " ";
}

void EvtData_Request_New_Actor::VReadFrom(std::istream& in) {
  in >> m_actorResource >> m_hasInitialTransform;
  // Reads the matrix only when the flag says one was written, which keeps the read in step with
  // VWriteTo; otherwise the stored matrix is left as it was.
  if (m_hasInitialTransform) ReadMatrixValues(in, m_initialTransform);
  in >> m_serverActorId;
}

std::ostream& operator<<(std::ostream& stream, const EvtData_Request_New_Actor& event) {
  const std::ios_base::fmtflags flags = stream.flags();
  WriteEventHeading(stream, event);
  stream << "Event server actorId id: " << event.m_serverActorId << std::endl;
  stream << "Event actor resource: " << event.m_actorResource << std::endl;
  stream << "Event has initial transform: " << event.m_hasInitialTransform << std::endl;
  stream << "Event initial transform matrix: " << std::endl;
  stream << event.m_initialTransform;
  stream << std::endl;
  stream.flags(flags);
  return stream;
}

/*
 * Defines an event that carries an actor id and a full transform. The default constructor starts
 * from actor 0 and the identity from IdentityFloat4x4. VWriteTo and VReadFrom use the same order,
 * the id and then the matrix values through WriteMatrixValues and ReadMatrixValues, so a write
 * followed by a read restores both fields.
 */
#include "events/evt_data_move_actor.h"

#include <istream>
#include <ostream>

#include "events/event_text.h"
#include "foundation/identity_float4x4.h"
#include "foundation/math_stream.h"

const std::string EvtData_Move_Actor::sk_EventName = "EvtData_Move_Actor";

EvtData_Move_Actor::EvtData_Move_Actor()
    : BaseEventData(std::chrono::steady_clock::now()), m_actorId(0), m_matrix(IdentityFloat4x4()) {}

EvtData_Move_Actor::EvtData_Move_Actor(ActorId actorId, const DirectX::XMFLOAT4X4& matrix)
    : BaseEventData(std::chrono::steady_clock::now()), m_actorId(actorId), m_matrix(matrix) {}

std::shared_ptr<IEventData> EvtData_Move_Actor::VClone() const {
  return std::make_shared<EvtData_Move_Actor>(m_actorId, m_matrix);
}

void EvtData_Move_Actor::VWriteTo(std::ostream& out) const {
  // The space keeps the id apart from the matrix text that follows it.
  out << m_actorId << " ";
  WriteMatrixValues(out, m_matrix);
}

void EvtData_Move_Actor::VReadFrom(std::istream& in) {
  in >> m_actorId;
  ReadMatrixValues(in, m_matrix);
}

std::ostream& operator<<(std::ostream& stream, const EvtData_Move_Actor& event) {
  const std::ios_base::fmtflags flags = stream.flags();
  WriteEventHeading(stream, event);
  stream << "Event actor id: " << event.GetActorId() << std::endl;
  stream << "Event matrix: " << std::endl;
  // Printed through the XMFLOAT4X4 operator<< from math_stream, one row per line.
  stream << event.GetMatrix();
  stream << std::endl;
  stream.flags(flags);
  return stream;
}

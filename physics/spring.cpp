/*
 * Computes the force of a spring between a point on the body it acts on and a point on another
 * body, turning both points into world space on each update.
 */
#include "physics/spring.h"

#include <cmath>

#include "physics/rigid_body.h"

using namespace DirectX;

Spring::Spring(const XMFLOAT3& connectionPoint, RigidBody* other, const XMFLOAT3& otherConnectionPoint,
               float springConstant, float restLength)
    : m_connectionPoint(connectionPoint),
      m_otherConnectionPoint(otherConnectionPoint),
      m_other(other),
      m_springConstant(springConstant),
      m_restLength(restLength) {}

Spring::Spring(FXMVECTOR connectionPoint, RigidBody* other, FXMVECTOR otherConnectionPoint, float springConstant,
               float restLength)
    : m_other(other), m_springConstant(springConstant), m_restLength(restLength) {
  XMStoreFloat3(&m_connectionPoint, connectionPoint);
  XMStoreFloat3(&m_otherConnectionPoint, otherConnectionPoint);
}

void Spring::VUpdateForce(RigidBody* body, float duration) {
  const XMVECTOR lws = body->GetPointInWorldSpaceXM(m_connectionPoint);
  const XMVECTOR ows = m_other->GetPointInWorldSpaceXM(m_otherConnectionPoint);
  const XMVECTOR d = XMVectorSetW(lws - ows, 0.0f);
  const float length = XMVectorGetX(XMVector3Length(d));
  // With k 10 and rest length 2, lengths 3 and 1 both give magnitude 10, and the force along minus
  // d points toward the other end.
  const float magnitude = std::fabs(length - m_restLength) * m_springConstant;
  body->AddForceAtPoint(XMVector3Normalize(d) * -magnitude, lws);
}

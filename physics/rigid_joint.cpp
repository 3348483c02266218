/*
 * Stores two bodies, an anchor point in each body's space and an allowed gap, and turns a
 * stretched joint into one contact whose normal runs from the first anchor to the second, so
 * body[0] is pushed toward body[1] and body[1] back.
 */
#include "physics/rigid_joint.h"

#include <cmath>

#include "physics/rigid_body.h"
#include "physics/rigid_contact.h"

using namespace DirectX;

void RigidJoint::Set(RigidBody* a, const XMFLOAT3& aPos, RigidBody* b, const XMFLOAT3& bPos, float error) {
  m_body[0] = a;
  m_position[0] = aPos;
  m_body[1] = b;
  m_position[1] = bPos;
  m_error = error;
}

void RigidJoint::Set(RigidBody* a, FXMVECTOR aPos, RigidBody* b, FXMVECTOR bPos, float error) {
  XMFLOAT3 aPoint;
  XMFLOAT3 bPoint;
  XMStoreFloat3(&aPoint, aPos);
  XMStoreFloat3(&bPoint, bPos);
  Set(a, aPoint, b, bPoint, error);
}

unsigned RigidJoint::AddContact(RigidContact* contact, unsigned limit) const {
  if (limit == 0) return 0;
  const XMVECTOR aWorld = XMVectorSetW(m_body[0]->GetPointInWorldSpaceXM(m_position[0]), 0.0f);
  const XMVECTOR bWorld = XMVectorSetW(m_body[1]->GetPointInWorldSpaceXM(m_position[1]), 0.0f);
  const XMVECTOR d = bWorld - aWorld;
  const float length = XMVectorGetX(XMVector3Length(d));
  // A length is never negative, so any gap up to m_error, or a NaN length, writes nothing.
  if (!(std::fabs(length) > m_error)) return 0;

  contact->body[0] = m_body[0];
  contact->body[1] = m_body[1];
  XMStoreFloat3(&contact->contactNormal, XMVector3Normalize(d));
  XMStoreFloat3(&contact->contactPoint, (aWorld + bWorld) * 0.5f);
  // The excess over the allowed gap: with error 0.1 and anchors 0.35 apart it is 0.25.
  contact->penetration = length - m_error;
  contact->friction = 1.0f;
  contact->restitution = 0.0f;
  return 1;
}

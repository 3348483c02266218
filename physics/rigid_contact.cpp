#include "physics/rigid_contact.h"

#include <cfloat>
#include <cmath>

#include "physics/rigid_body.h"

using namespace DirectX;

namespace {

// Below this closing speed a contact does not bounce: resting contacts would
// otherwise jitter on the speed gathered in a single step.
constexpr float kVelocityLimit = 0.25f;
// The share of a position correction done by turning, as a fraction of the
// contact point's distance from the axis along the normal.
constexpr float kAngularLimit = 0.2f;

float Dot(FXMVECTOR a, FXMVECTOR b) { return XMVectorGetX(XMVector3Dot(a, b)); }

XMFLOAT3 ToFloat3(FXMVECTOR v) {
  XMFLOAT3 result;
  XMStoreFloat3(&result, v);
  return result;
}

// The matrix K with v x K = v cross r.
XMMATRIX SkewSymmetric(FXMVECTOR r) {
  const float x = XMVectorGetX(r), y = XMVectorGetY(r), z = XMVectorGetZ(r);
  return XMMATRIX(0.0f, -z, y, 0.0f,  //
                  z, 0.0f, -x, 0.0f,  //
                  -y, x, 0.0f, 0.0f,  //
                  0.0f, 0.0f, 0.0f, 1.0f);
}

// The upper 3x3 block with the rest of the identity around it.
XMMATRIX Block3x3(FXMMATRIX m) {
  XMFLOAT3X3 block;
  XMStoreFloat3x3(&block, m);
  return XMLoadFloat3x3(&block);
}

}  // namespace

void RigidContact::SetBodyData(RigidBody* one, RigidBody* two, float friction, float restitution) {
  body[0] = one;
  body[1] = two;
  this->friction = friction;
  this->restitution = restitution;
}

void RigidContact::SwapBodies() {
  contactNormal = XMFLOAT3(-contactNormal.x, -contactNormal.y, -contactNormal.z);
  RigidBody* first = body[0];
  body[0] = body[1];
  body[1] = first;
}

void RigidContact::MatchAwakeState() {
  if (body[1] == nullptr) return;
  const bool awake0 = body[0]->IsAwake();
  const bool awake1 = body[1]->IsAwake();
  if (awake0 == awake1) return;
  if (awake0) {
    body[1]->SetAwake(true);
  } else {
    body[0]->SetAwake(true);
  }
}

void RigidContact::CalculateInternals(float duration) {
  if (body[0] == nullptr) SwapBodies();
  CalculateContactBasis();

  const XMVECTOR point = XMLoadFloat3(&contactPoint);
  XMStoreFloat3(&relativeContactPosition[0], point - body[0]->GetPositionXM());
  relativeContactPosition[1] = XMFLOAT3(0.0f, 0.0f, 0.0f);
  if (body[1] != nullptr) XMStoreFloat3(&relativeContactPosition[1], point - body[1]->GetPositionXM());

  XMVECTOR velocity = CalculateLocalVelocityXM(0, duration);
  if (body[1] != nullptr) velocity -= CalculateLocalVelocityXM(1, duration);
  XMStoreFloat3(&contactVelocity, velocity);

  CalculateDesiredDeltaVelocity(duration);
}

void RigidContact::CalculateContactBasis() {
  const XMFLOAT3& n = contactNormal;
  XMFLOAT3 t0;
  XMFLOAT3 t1;
  // Build the first tangent from the larger of x and y so the square root
  // stays well away from zero; the second tangent is n x t0, which makes the
  // basis orthonormal and right-handed.
  const bool xLarger = std::fabs(n.x) > std::fabs(n.y);
  const float lengthSq = xLarger ? n.z * n.z + n.x * n.x : n.z * n.z + n.y * n.y;
  if (!(lengthSq > 0.0f)) {
    // A normal without a direction: a zero basis makes the contact unable to
    // push or slow anything, instead of filling it with infinities.
    contactToWorld = XMFLOAT3X3();
    return;
  }
  const float s = 1.0f / std::sqrt(lengthSq);
  if (xLarger) {
    t0 = XMFLOAT3(n.z * s, 0.0f, -n.x * s);
    t1 = XMFLOAT3(n.y * t0.z, n.z * t0.x - n.x * t0.z, -n.y * t0.x);
  } else {
    t0 = XMFLOAT3(0.0f, -n.z * s, n.y * s);
    t1 = XMFLOAT3(n.y * t0.z - n.z * t0.y, -n.x * t0.z, n.x * t0.y);
  }
  contactToWorld = XMFLOAT3X3(n.x, n.y, n.z, t0.x, t0.y, t0.z, t1.x, t1.y, t1.z);
}

XMVECTOR RigidContact::CalculateLocalVelocityXM(unsigned bodyIndex, float duration) const {
  const RigidBody* b = body[bodyIndex];
  const XMVECTOR r = XMLoadFloat3(&relativeContactPosition[bodyIndex]);
  const XMMATRIX worldToContact = XMMatrixTranspose(XMLoadFloat3x3(&contactToWorld));

  const XMVECTOR velocity = XMVector3Cross(b->GetRotationXM(), r) + b->GetVelocityXM();
  const XMVECTOR local = XMVector3TransformNormal(velocity, worldToContact);
  // Only the tangential part of the last step's acceleration counts; the
  // normal part is handled by the desired velocity change.
  const XMVECTOR acceleration = XMVector3TransformNormal(b->GetLastFrameAccelerationXM() * duration, worldToContact);
  return local + XMVectorSetX(acceleration, 0.0f);
}

XMFLOAT3 RigidContact::CalculateLocalVelocity(unsigned bodyIndex, float duration) const {
  return ToFloat3(CalculateLocalVelocityXM(bodyIndex, duration));
}

void RigidContact::CalculateDesiredDeltaVelocity(float duration) {
  const XMVECTOR normal = XMLoadFloat3(&contactNormal);
  float velocityFromAcc = 0.0f;
  if (body[0]->IsAwake()) velocityFromAcc += Dot(body[0]->GetLastFrameAccelerationXM() * duration, normal);
  if (body[1] != nullptr && body[1]->IsAwake())
    velocityFromAcc -= Dot(body[1]->GetLastFrameAccelerationXM() * duration, normal);

  const float thisRestitution = std::fabs(contactVelocity.x) < kVelocityLimit ? 0.0f : restitution;
  desiredDeltaVelocity = -contactVelocity.x - thisRestitution * (contactVelocity.x - velocityFromAcc);
}

XMVECTOR RigidContact::CalculateFrictionlessImpulseXM(const XMMATRIX inverseInertiaTensor[2]) const {
  const XMVECTOR normal = XMLoadFloat3(&contactNormal);

  // Change of the normal velocity at the contact point per unit impulse.
  const XMVECTOR r0 = XMLoadFloat3(&relativeContactPosition[0]);
  XMVECTOR deltaVelWorld =
      XMVector3Cross(XMVector3TransformNormal(XMVector3Cross(r0, normal), inverseInertiaTensor[0]), r0);
  float deltaVelocity = Dot(deltaVelWorld, normal) + body[0]->GetInverseMass();

  if (body[1] != nullptr) {
    const XMVECTOR r1 = XMLoadFloat3(&relativeContactPosition[1]);
    deltaVelWorld = XMVector3Cross(XMVector3TransformNormal(XMVector3Cross(r1, normal), inverseInertiaTensor[1]), r1);
    deltaVelocity += Dot(deltaVelWorld, normal);
    deltaVelocity += body[1]->GetInverseMass();
  }
  return XMVectorSet(desiredDeltaVelocity / deltaVelocity, 0.0f, 0.0f, 0.0f);
}

XMVECTOR RigidContact::CalculateFrictionlessImpulseXM(const XMFLOAT3X3 inverseInertiaTensor[2]) const {
  const XMMATRIX tensors[2] = {XMLoadFloat3x3(&inverseInertiaTensor[0]),
                               body[1] != nullptr ? XMLoadFloat3x3(&inverseInertiaTensor[1]) : XMMatrixIdentity()};
  return CalculateFrictionlessImpulseXM(tensors);
}

XMFLOAT3 RigidContact::CalculateFrictionlessImpulse(const XMMATRIX inverseInertiaTensor[2]) const {
  return ToFloat3(CalculateFrictionlessImpulseXM(inverseInertiaTensor));
}

XMFLOAT3 RigidContact::CalculateFrictionlessImpulse(const XMFLOAT3X3 inverseInertiaTensor[2]) const {
  return ToFloat3(CalculateFrictionlessImpulseXM(inverseInertiaTensor));
}

XMVECTOR RigidContact::CalculateFrictionImpulseXM(const XMMATRIX inverseInertiaTensor[2]) const {
  // World velocity change at the contact point per unit world impulse, as a
  // matrix: impulse -> torque (K), torque -> spin (I^-1), spin -> point velocity (K).
  const XMMATRIX k0 = SkewSymmetric(XMLoadFloat3(&relativeContactPosition[0]));
  XMMATRIX deltaVelWorld = Block3x3(k0 * inverseInertiaTensor[0] * k0) * -1.0f;
  float inverseMass = body[0]->GetInverseMass();
  if (body[1] != nullptr) {
    const XMMATRIX k1 = SkewSymmetric(XMLoadFloat3(&relativeContactPosition[1]));
    deltaVelWorld += Block3x3(k1 * inverseInertiaTensor[1] * k1) * -1.0f;
    inverseMass += body[1]->GetInverseMass();
  }

  // Into contact coordinates: with the basis in rows, a contact impulse j acts
  // in the world as j x C and its effect reads back through C^T, so the
  // contact-space matrix is C x M x C^T.
  const XMMATRIX contactToWorldM = XMLoadFloat3x3(&contactToWorld);
  XMFLOAT3X3 deltaVelocity;
  XMStoreFloat3x3(&deltaVelocity, contactToWorldM * deltaVelWorld * XMMatrixTranspose(contactToWorldM));
  deltaVelocity._11 += inverseMass;
  deltaVelocity._22 += inverseMass;
  deltaVelocity._33 += inverseMass;

  const XMMATRIX impulseMatrix = XMMatrixInverse(nullptr, XMLoadFloat3x3(&deltaVelocity));
  const XMVECTOR velKill = XMVectorSet(desiredDeltaVelocity, -contactVelocity.y, -contactVelocity.z, 0.0f);
  XMFLOAT3 impulse = ToFloat3(XMVector3TransformNormal(velKill, impulseMatrix));

  // Static friction holds as long as the tangential impulse it needs stays
  // within the friction cone. Beyond it the body slides: the tangential
  // impulse keeps its direction and takes friction x the normal impulse. A
  // zero planar impulse has no direction to keep (and nothing to limit).
  const float planarImpulse = std::sqrt(impulse.y * impulse.y + impulse.z * impulse.z);
  if (planarImpulse > impulse.x * friction && planarImpulse > 0.0f) {
    const float directionY = impulse.y / planarImpulse;
    const float directionZ = impulse.z / planarImpulse;
    const float normalDelta =
        deltaVelocity._11 + deltaVelocity._12 * friction * directionY + deltaVelocity._13 * friction * directionZ;
    impulse.x = desiredDeltaVelocity / normalDelta;
    impulse.y = directionY * friction * impulse.x;
    impulse.z = directionZ * friction * impulse.x;
  }
  return XMLoadFloat3(&impulse);
}

XMVECTOR RigidContact::CalculateFrictionImpulseXM(const XMFLOAT3X3 inverseInertiaTensor[2]) const {
  const XMMATRIX tensors[2] = {XMLoadFloat3x3(&inverseInertiaTensor[0]),
                               body[1] != nullptr ? XMLoadFloat3x3(&inverseInertiaTensor[1]) : XMMatrixIdentity()};
  return CalculateFrictionImpulseXM(tensors);
}

XMFLOAT3 RigidContact::CalculateFrictionImpulse(const XMMATRIX inverseInertiaTensor[2]) const {
  return ToFloat3(CalculateFrictionImpulseXM(inverseInertiaTensor));
}

XMFLOAT3 RigidContact::CalculateFrictionImpulse(const XMFLOAT3X3 inverseInertiaTensor[2]) const {
  return ToFloat3(CalculateFrictionImpulseXM(inverseInertiaTensor));
}

void RigidContact::ApplyVelocityChange(XMFLOAT3 velocityChange[2], XMFLOAT3 rotationChange[2]) {
  const XMMATRIX inverseInertiaTensor[2] = {
      body[0]->GetInverseInertiaTensorWorldXM(),
      body[1] != nullptr ? body[1]->GetInverseInertiaTensorWorldXM() : XMMatrixIdentity()};

  const XMVECTOR impulseContact = XMScalarNearEqual(friction, 0.0f, FLT_EPSILON)
                                      ? CalculateFrictionlessImpulseXM(inverseInertiaTensor)
                                      : CalculateFrictionImpulseXM(inverseInertiaTensor);
  const XMVECTOR impulse = XMVector3TransformNormal(impulseContact, XMLoadFloat3x3(&contactToWorld));

  const XMVECTOR r0 = XMLoadFloat3(&relativeContactPosition[0]);
  XMStoreFloat3(&rotationChange[0], XMVector3TransformNormal(XMVector3Cross(r0, impulse), inverseInertiaTensor[0]));
  XMStoreFloat3(&velocityChange[0], impulse * body[0]->GetInverseMass());
  body[0]->AddVelocity(velocityChange[0]);
  body[0]->AddRotation(rotationChange[0]);

  velocityChange[1] = XMFLOAT3(0.0f, 0.0f, 0.0f);
  rotationChange[1] = XMFLOAT3(0.0f, 0.0f, 0.0f);
  if (body[1] == nullptr) return;
  const XMVECTOR r1 = XMLoadFloat3(&relativeContactPosition[1]);
  XMStoreFloat3(&rotationChange[1], XMVector3TransformNormal(XMVector3Cross(impulse, r1), inverseInertiaTensor[1]));
  XMStoreFloat3(&velocityChange[1], impulse * -body[1]->GetInverseMass());
  body[1]->AddVelocity(velocityChange[1]);
  body[1]->AddRotation(rotationChange[1]);
}

void RigidContact::ApplyPositionChange(XMFLOAT3 linearChange[2], XMFLOAT3 angularChange[2], float penetration) {
  const XMVECTOR normal = XMLoadFloat3(&contactNormal);

  // How far the contact point moves along the normal per unit of push, by
  // moving (inverse mass) and by turning (angular inertia) each body.
  float angularInertia[2] = {0.0f, 0.0f};
  float linearInertia[2] = {0.0f, 0.0f};
  XMVECTOR angularPerUnitMove[2] = {XMVectorZero(), XMVectorZero()};
  float totalInertia = 0.0f;
  for (unsigned i = 0; i < 2; ++i) {
    if (body[i] == nullptr) continue;
    const XMVECTOR r = XMLoadFloat3(&relativeContactPosition[i]);
    angularPerUnitMove[i] =
        XMVector3TransformNormal(XMVector3Cross(r, normal), body[i]->GetInverseInertiaTensorWorldXM());
    angularInertia[i] = Dot(XMVector3Cross(angularPerUnitMove[i], r), normal);
    linearInertia[i] = body[i]->GetInverseMass();
    totalInertia += linearInertia[i] + angularInertia[i];
  }

  for (unsigned i = 0; i < 2; ++i) {
    linearChange[i] = XMFLOAT3(0.0f, 0.0f, 0.0f);
    angularChange[i] = XMFLOAT3(0.0f, 0.0f, 0.0f);
    if (body[i] == nullptr) continue;
    const float sign = i == 0 ? 1.0f : -1.0f;
    float angularMove = sign * penetration * (angularInertia[i] / totalInertia);
    float linearMove = sign * penetration * (linearInertia[i] / totalInertia);

    // Turning a body far for a contact near its axis looks wrong; past the
    // limit the rest of the move is done linearly.
    const XMVECTOR r = XMLoadFloat3(&relativeContactPosition[i]);
    const XMVECTOR projection = r - normal * Dot(r, normal);
    const float maxMagnitude = kAngularLimit * XMVectorGetX(XMVector3Length(projection));
    if (angularMove < -maxMagnitude) {
      const float totalMove = angularMove + linearMove;
      angularMove = -maxMagnitude;
      linearMove = totalMove - angularMove;
    } else if (angularMove > maxMagnitude) {
      const float totalMove = angularMove + linearMove;
      angularMove = maxMagnitude;
      linearMove = totalMove - angularMove;
    }

    if (!XMScalarNearEqual(angularMove, 0.0f, FLT_EPSILON))
      XMStoreFloat3(&angularChange[i], angularPerUnitMove[i] * (angularMove / angularInertia[i]));
    XMStoreFloat3(&linearChange[i], normal * linearMove);

    RigidBody* b = body[i];
    b->SetPosition(b->GetPositionXM() + normal * linearMove);
    // The angular change is a world-space rotation, applied before the orientation.
    const XMVECTOR q = b->GetOrientationXM();
    const XMVECTOR turn = XMVectorSetW(XMLoadFloat3(&angularChange[i]), 0.0f);
    b->SetOrientation(q + XMQuaternionMultiply(q, turn) * 0.5f);
    // An awake body refreshes its derived data when it next integrates.
    if (!b->IsAwake()) b->CalculateDerivedData();
  }
}

/*
 * Both constructors store the tensor and point in float form, and every update loads them again.
 * VUpdateForce and derived classes share UpdateForceFromTensor, which reads the wind through its
 * pointer on each call.
 */
#include "physics/aero.h"

#include "physics/rigid_body.h"

using namespace DirectX;

Aero::Aero(const XMFLOAT3X3& tensor, const XMFLOAT3& position, const XMFLOAT3* windspeed)
    : m_tensor(tensor), m_position(position), m_windspeed(windspeed) {}

Aero::Aero(FXMMATRIX tensor, FXMVECTOR position, const XMFLOAT3* windspeed) : m_windspeed(windspeed) {
  XMStoreFloat3x3(&m_tensor, tensor);
  XMStoreFloat3(&m_position, position);
}

void Aero::VUpdateForce(RigidBody* body, float duration) { UpdateForceFromTensor(body, duration, m_tensor); }

void Aero::UpdateForceFromTensor(RigidBody* body, float duration, const XMFLOAT3X3& tensor) {
  UpdateForceFromTensor(body, duration, XMLoadFloat3x3(&tensor));
}

void Aero::UpdateForceFromTensor(RigidBody* body, float duration, FXMMATRIX tensor) {
  // The wind pointer is dereferenced without a check, so it must stay valid for as long as the
  // generator is used.
  const XMVECTOR velocity = body->GetVelocityXM() + XMLoadFloat3(m_windspeed);
  const XMMATRIX transform = body->GetTransformXM();
  // The transposed transform turns world directions into body axes.
  const XMVECTOR bodyVelocity = XMVector3TransformNormal(velocity, XMMatrixTranspose(transform));
  const XMVECTOR bodyForce = XMVector3TransformNormal(bodyVelocity, tensor);
  // The full transform, applied as a normal with its translation ignored, returns the force to
  // world axes. This pairs with the transpose above only while the rotation part stays
  // orthonormal.
  const XMVECTOR force = XMVector3TransformNormal(bodyForce, transform);
  body->AddForceAtBodyPoint(force, m_position);
}

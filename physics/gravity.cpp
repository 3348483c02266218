/*
 * Adds mass times the gravity vector, so every body with mass gets the same acceleration; a body
 * without mass gets nothing.
 */
#include "physics/gravity.h"

#include "physics/rigid_body.h"

using namespace DirectX;

void Gravity::VUpdateForce(RigidBody* body, float duration) {
  if (!body->HasMass()) return;
  body->AddForce(XMLoadFloat3(&m_gravity) * body->GetMass());
}

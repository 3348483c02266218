#pragma once
// An aerodynamic surface fixed to a body: the air speed over the body (its own
// velocity plus the wind) turned into body axes, multiplied by the surface's
// tensor, and applied as a force at the surface's body-space point. The wind
// vector is owned elsewhere and read at every update.
#include "physics/force_generator.h"
#include "platform/math/directx_math.h"

class Aero : public ForceGenerator {
 public:
  Aero(const DirectX::XMFLOAT3X3& tensor, const DirectX::XMFLOAT3& position, const DirectX::XMFLOAT3* windspeed);
  Aero(DirectX::FXMMATRIX tensor, DirectX::FXMVECTOR position, const DirectX::XMFLOAT3* windspeed);

  void VUpdateForce(RigidBody* body, float duration) override;

  // The force of the surface with the given tensor in place of its own
  // (row-vector form: body force = body air speed x tensor).
  void UpdateForceFromTensor(RigidBody* body, float duration, const DirectX::XMFLOAT3X3& tensor);
  void UpdateForceFromTensor(RigidBody* body, float duration, DirectX::FXMMATRIX tensor);

 protected:
  DirectX::XMFLOAT3X3 m_tensor;
  DirectX::XMFLOAT3 m_position;
  const DirectX::XMFLOAT3* m_windspeed;
};

#pragma once
// A spring between a point of the body it acts on and a point of another body,
// both given in their own body's space. It acts on the first body only; the
// other end needs a generator of its own. The pull always points from this
// end toward the other one, whether the spring is stretched or compressed.
#include "physics/force_generator.h"
#include "platform/math/directx_math.h"

class Spring : public ForceGenerator {
 public:
  Spring(const DirectX::XMFLOAT3& connectionPoint, RigidBody* other, const DirectX::XMFLOAT3& otherConnectionPoint,
         float springConstant, float restLength);
  Spring(DirectX::FXMVECTOR connectionPoint, RigidBody* other, DirectX::FXMVECTOR otherConnectionPoint,
         float springConstant, float restLength);

  void VUpdateForce(RigidBody* body, float duration) override;

 private:
  DirectX::XMFLOAT3 m_connectionPoint;
  DirectX::XMFLOAT3 m_otherConnectionPoint;
  RigidBody* m_other;
  float m_springConstant;
  float m_restLength;
};

#pragma once
// An aerodynamic surface whose tensor a control setting blends: the base
// tensor at 0, minTensor at -1 and below, maxTensor at 1 and above, row by row
// in between.
#include "physics/aero.h"

class AeroControl : public Aero {
 public:
  AeroControl(const DirectX::XMFLOAT3X3& tensor, const DirectX::XMFLOAT3X3& minTensor,
              const DirectX::XMFLOAT3X3& maxTensor, const DirectX::XMFLOAT3& position,
              const DirectX::XMFLOAT3* windspeed);
  AeroControl(DirectX::FXMMATRIX tensor, DirectX::CXMMATRIX minTensor, DirectX::CXMMATRIX maxTensor,
              DirectX::FXMVECTOR position, const DirectX::XMFLOAT3* windspeed);

  // Not clamped: values beyond [-1, 1] select the end tensors.
  void SetControl(float value) { m_controlSetting = value; }

  // The fourth row of the matrix form is always (0, 0, 0, 1).
  DirectX::XMMATRIX GetTensor() const;
  void GetTensor(DirectX::XMFLOAT3X3* tensor) const;

  void VUpdateForce(RigidBody* body, float duration) override;

 private:
  DirectX::XMFLOAT3X3 m_maxTensor;
  DirectX::XMFLOAT3X3 m_minTensor;
  float m_controlSetting = 0.0f;
};

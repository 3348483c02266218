/*
 * Blends the surface tensor by a control setting. A setting of -1 gives the minimum tensor, 0 the
 * rest tensor and 1 the maximum, with linear blends in between. The blend replaces the stored
 * tensor in each force update.
 */
#include "physics/aero_control.h"

using namespace DirectX;

namespace {

// Lerps all four rows. After a 3x3 load the fourth row is (0, 0, 0, 1) in both matrices, so that
// row stays unchanged.
XMMATRIX LerpRows(FXMMATRIX from, CXMMATRIX to, float t) {
  XMMATRIX result;
  for (int row = 0; row < 4; ++row) result.r[row] = XMVectorLerp(from.r[row], to.r[row], t);
  return result;
}

}  // namespace

AeroControl::AeroControl(const XMFLOAT3X3& tensor, const XMFLOAT3X3& minTensor, const XMFLOAT3X3& maxTensor,
                         const XMFLOAT3& position, const XMFLOAT3* windspeed)
    : Aero(tensor, position, windspeed), m_maxTensor(maxTensor), m_minTensor(minTensor) {}

AeroControl::AeroControl(FXMMATRIX tensor, CXMMATRIX minTensor, CXMMATRIX maxTensor, FXMVECTOR position,
                         const XMFLOAT3* windspeed)
    : Aero(tensor, position, windspeed) {
  XMStoreFloat3x3(&m_maxTensor, maxTensor);
  XMStoreFloat3x3(&m_minTensor, minTensor);
}

XMMATRIX AeroControl::GetTensor() const {
  const float s = m_controlSetting;
  // Settings beyond -1 or 1 clamp to the end tensors.
  if (s <= -1.0f) return XMLoadFloat3x3(&m_minTensor);
  if (s >= 1.0f) return XMLoadFloat3x3(&m_maxTensor);
  // For example, s = -0.25 gives t = 0.75, which is three quarters of the way from the minimum to
  // the rest tensor.
  if (s < 0.0f) return LerpRows(XMLoadFloat3x3(&m_minTensor), XMLoadFloat3x3(&m_tensor), s + 1.0f);
  if (s > 0.0f) return LerpRows(XMLoadFloat3x3(&m_tensor), XMLoadFloat3x3(&m_maxTensor), s);
  return XMLoadFloat3x3(&m_tensor);
}

void AeroControl::GetTensor(XMFLOAT3X3* tensor) const { XMStoreFloat3x3(tensor, GetTensor()); }

// Unlike Aero, the tensor is recomputed from the current setting on every update.
void AeroControl::VUpdateForce(RigidBody* body, float duration) { UpdateForceFromTensor(body, duration, GetTensor()); }

/*
 * Builds the frustum's eight view-space corners and six planes from fov, aspect and the clip
 * distances, and tests spheres against those planes. Every setter funnels through Init, so a
 * change to one parameter rebuilds corners and planes from all four.
 */
#include "nodes/frustum.h"

#include <cmath>

using namespace DirectX;

namespace {

constexpr float kDefaultFov = 0.7853982f;  // pi/4
constexpr float kDefaultAspect = 1.0f;
constexpr float kDefaultNear = 1.0f;
constexpr float kDefaultFar = 1000.0f;

XMFLOAT3 Store3(FXMVECTOR vector) {
  XMFLOAT3 stored;
  XMStoreFloat3(&stored, vector);
  return stored;
}

}  // namespace

Frustum::Frustum() {
  // Built at once, so a frustum tested before anyone calls Init culls against
  // real planes rather than against zeros that would let everything through.
  Init(kDefaultFov, kDefaultAspect, kDefaultNear, kDefaultFar);
}

void Frustum::Init(float fov, float aspect, float nearClip, float farClip) {
  m_Fov = fov;
  m_Aspect = aspect;
  m_Near = nearClip;
  m_Far = farClip;

  // Half-extents grow linearly with distance. With the defaults tan(pi/8) is about 0.414, so the
  // near rectangle spans plus or minus 0.414 in x and y at z 1, and the far one plus or minus 414
  // at z 1000.
  const float tanHalfFov = std::tan(m_Fov / 2.0f);
  const XMVECTOR right = XMVectorSet(1.0f, 0.0f, 0.0f, 0.0f);
  const XMVECTOR up = XMVectorSet(0.0f, 1.0f, 0.0f, 0.0f);
  const XMVECTOR forward = XMVectorSet(0.0f, 0.0f, 1.0f, 0.0f);

  // Only the width is scaled by aspect, because fov is the vertical angle.
  const XMVECTOR nearRight = XMVectorScale(right, m_Near * tanHalfFov * m_Aspect);
  const XMVECTOR farRight = XMVectorScale(right, m_Far * tanHalfFov * m_Aspect);
  const XMVECTOR nearUp = XMVectorScale(up, m_Near * tanHalfFov);
  const XMVECTOR farUp = XMVectorScale(up, m_Far * tanHalfFov);
  const XMVECTOR nearCentre = XMVectorScale(forward, m_Near);
  const XMVECTOR farCentre = XMVectorScale(forward, m_Far);

  m_nearClip[TopLeft] = Store3(XMVectorAdd(XMVectorSubtract(nearCentre, nearRight), nearUp));
  m_nearClip[TopRight] = Store3(XMVectorAdd(XMVectorAdd(nearCentre, nearRight), nearUp));
  m_nearClip[BottomRight] = Store3(XMVectorSubtract(XMVectorAdd(nearCentre, nearRight), nearUp));
  m_nearClip[BottomLeft] = Store3(XMVectorSubtract(XMVectorSubtract(nearCentre, nearRight), nearUp));
  m_farClip[TopLeft] = Store3(XMVectorAdd(XMVectorSubtract(farCentre, farRight), farUp));
  m_farClip[TopRight] = Store3(XMVectorAdd(XMVectorAdd(farCentre, farRight), farUp));
  m_farClip[BottomRight] = Store3(XMVectorSubtract(XMVectorAdd(farCentre, farRight), farUp));
  m_farClip[BottomLeft] = Store3(XMVectorSubtract(XMVectorSubtract(farCentre, farRight), farUp));

  // The point order makes every normal point into the volume.
  const XMFLOAT3 origin(0.0f, 0.0f, 0.0f);
  m_planes[Near].Init(m_nearClip[BottomRight], m_nearClip[TopRight], m_nearClip[TopLeft]);
  m_planes[Far].Init(m_farClip[TopLeft], m_farClip[TopRight], m_farClip[BottomRight]);
  // The four side planes pass through the camera at the origin and two far corners, so the
  // matching near corners lie on them too.
  m_planes[Right].Init(m_farClip[BottomRight], m_farClip[TopRight], origin);
  m_planes[Top].Init(m_farClip[TopRight], m_farClip[TopLeft], origin);
  m_planes[Left].Init(m_farClip[TopLeft], m_farClip[BottomLeft], origin);
  m_planes[Bottom].Init(m_farClip[BottomLeft], m_farClip[BottomRight], origin);
}

bool Frustum::Contains(FXMVECTOR point, float radius) const {
  // Returns false at the first plane whose Inside test rejects the sphere; only all six passing
  // returns true.
  for (const PlaneEquation& plane : m_planes) {
    if (!plane.Inside(point, radius)) return false;
  }
  return true;
}

bool Frustum::Contains(const XMFLOAT3& point, float radius) const { return Contains(XMLoadFloat3(&point), radius); }

void Frustum::SetAspect(float aspect) { Init(m_Fov, aspect, m_Near, m_Far); }

void Frustum::SetFov(float fov) { Init(fov, m_Aspect, m_Near, m_Far); }

void Frustum::SetNear(float nearClip) { Init(m_Fov, m_Aspect, nearClip, m_Far); }

void Frustum::SetFar(float farClip) { Init(m_Fov, m_Aspect, m_Near, farClip); }

const PlaneEquation& Frustum::GetPlane(int side) const {
  // Side 0 is Near, so it and every out-of-range value return the near plane.
  if (side >= 1 && side < NumPlanes) return m_planes[side];
  return m_planes[Near];
}

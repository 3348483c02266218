#pragma once
// The camera's view volume in view space (camera at the origin, x right, y up,
// z forward): six planes with their normals pointing inwards.
#include <array>

#include "nodes/plane_equation.h"
#include "platform/math/directx_math.h"

class Frustum {
 public:
  enum Side { Near, Far, Top, Right, Bottom, Left, NumPlanes };
  // Corner order of the near and far rectangles.
  enum Corner { TopLeft, TopRight, BottomRight, BottomLeft, NumCorners };

  // fov pi/4, aspect 1, near 1, far 1000, with the planes already built from them.
  Frustum();

  // fov is the vertical field of view in radians; aspect is width / height.
  void Init(float fov, float aspect, float nearClip, float farClip);

  // True when the sphere lies inside all six planes; a sphere touching a plane from outside counts as inside.
  bool Contains(DirectX::FXMVECTOR point, float radius) const;
  bool Contains(DirectX::FXMVECTOR point) const { return Contains(point, 0.0f); }
  bool Contains(const DirectX::XMFLOAT3& point) const { return Contains(point, 0.0f); }
  bool Contains(const DirectX::XMFLOAT3& point, float radius) const;

  // Each setter rebuilds the planes from the four current parameters.
  void SetAspect(float aspect);
  void SetFov(float fov);
  void SetNear(float nearClip);
  void SetFar(float farClip);

  // Sides 1 to 5 give that plane, anything else the near plane.
  const PlaneEquation& GetPlane(int side) const;
  const DirectX::XMFLOAT3& GetNearCorner(Corner corner) const { return m_nearClip[corner]; }
  const DirectX::XMFLOAT3& GetFarCorner(Corner corner) const { return m_farClip[corner]; }

  // Drawing the volume is a debugging aid this renderer does not offer.
  void Render() {}

  // The parameters are writable in place (the debug window edits them); the
  // planes follow at the next Init or setter.
  float m_Fov;
  float m_Aspect;
  float m_Near;
  float m_Far;

 private:
  std::array<PlaneEquation, NumPlanes> m_planes;
  std::array<DirectX::XMFLOAT3, NumCorners> m_nearClip;
  std::array<DirectX::XMFLOAT3, NumCorners> m_farClip;
};

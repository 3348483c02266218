/*
 * Boolean overlap tests between spheres, boxes and half-spaces, reading each shape's world axes
 * and position from its derived transform, so CalculateInternals must be current. Box tests
 * project the box onto an axis with TransformToAxis; BoxAndBox runs a separating-axis test over
 * the face axes of both boxes and the crosses of their edge axes.
 */
#include "physics/rigid_overlap_tests.h"

#include <cfloat>
#include <cmath>

#include "physics/rigid_collision_box.h"
#include "physics/rigid_collision_half_space.h"
#include "physics/rigid_collision_sphere.h"

using namespace DirectX;

namespace {

float Dot(FXMVECTOR a, FXMVECTOR b) { return XMVectorGetX(XMVector3Dot(a, b)); }

}  // namespace

// Half the box's extent along axis: each half-size times how far that box axis lines up with it.
// For an unscaled box and axis equal to its axis 0 it is halfSize.x.
float RigidOverlapTests::TransformToAxis(const RigidCollisionBox& box, FXMVECTOR axis) {
  return box.halfSize.x * std::fabs(Dot(axis, box.GetAxisXM(0))) +
         box.halfSize.y * std::fabs(Dot(axis, box.GetAxisXM(1))) +
         box.halfSize.z * std::fabs(Dot(axis, box.GetAxisXM(2)));
}

bool RigidOverlapTests::OverlapOnAxis(const RigidCollisionBox& one, const RigidCollisionBox& two, FXMVECTOR axis,
                                      FXMVECTOR toCentre) {
  const float oneProjection = TransformToAxis(one, axis);
  const float twoProjection = TransformToAxis(two, axis);
  const float distance = std::fabs(Dot(toCentre, axis));
  // Both sides scale with the axis length, so an unnormalized axis gives the same answer;
  // equality, that is touching, counts as separated.
  return oneProjection + twoProjection > distance;
}

bool RigidOverlapTests::SphereAndHalfSpace(const RigidCollisionSphere& sphere, const RigidCollisionHalfSpace& plane) {
  // The sphere's lowest point along the plane direction; with direction (0,1,0), offset 0, centre
  // height 0.5 and radius 0.5 it is 0, and touching counts as overlap.
  const float distance = Dot(XMLoadFloat3(&plane.direction), sphere.GetAxisXM(3)) - sphere.radius;
  return distance <= plane.offset;
}

bool RigidOverlapTests::SphereAndSphere(const RigidCollisionSphere& one, const RigidCollisionSphere& two) {
  const XMVECTOR midline = one.GetAxisXM(3) - two.GetAxisXM(3);
  const float radii = one.radius + two.radius;
  // Squared lengths avoid a square root; touching spheres do not overlap.
  return XMVectorGetX(XMVector3LengthSq(midline)) < radii * radii;
}

bool RigidOverlapTests::BoxAndHalfSpace(const RigidCollisionBox& box, const RigidCollisionHalfSpace& plane) {
  const XMVECTOR direction = XMLoadFloat3(&plane.direction);
  const float projectedRadius = TransformToAxis(box, direction);
  // The box's lowest point along the plane direction, from its centre less its projected half
  // extent.
  const float distance = Dot(direction, box.GetAxisXM(3)) - projectedRadius;
  return distance <= plane.offset;
}

bool RigidOverlapTests::BoxAndBox(const RigidCollisionBox& one, const RigidCollisionBox& two) {
  const XMVECTOR toCentre = two.GetAxisXM(3) - one.GetAxisXM(3);

  for (unsigned i = 0; i < 3; ++i)
    if (!OverlapOnAxis(one, two, one.GetAxisXM(i), toCentre)) return false;
  for (unsigned j = 0; j < 3; ++j)
    if (!OverlapOnAxis(one, two, two.GetAxisXM(j), toCentre)) return false;

  for (unsigned i = 0; i < 3; ++i) {
    const XMVECTOR oneAxis = one.GetAxisXM(i);
    for (unsigned j = 0; j < 3; ++j) {
      const XMVECTOR twoAxis = two.GetAxisXM(j);
      const XMVECTOR axis = XMVector3Cross(oneAxis, twoAxis);
      // Parallel edges give a (near) zero axis, on which nothing can be
      // separated: every projection is zero and the strict test would fail.
      // The face axes already cover that direction.
      const float scale = Dot(oneAxis, oneAxis) * Dot(twoAxis, twoAxis);
      // Dot(axis, axis) is the product of squared lengths times the squared sine of the angle, so
      // scaling the cutoff by scale compares that sine alone.
      if (Dot(axis, axis) <= FLT_EPSILON * scale) continue;
      if (!OverlapOnAxis(one, two, axis, toCentre)) return false;
    }
  }
  return true;
}

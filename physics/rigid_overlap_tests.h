#pragma once
// Yes-or-no overlap tests between collision shapes; none of them writes a
// contact. Shapes must have had CalculateInternals since their body last moved.
#include "platform/math/directx_math.h"

class RigidCollisionBox;
class RigidCollisionSphere;
struct RigidCollisionHalfSpace;

class RigidOverlapTests {
 public:
  // Half the box's length projected on the axis (scaled by the axis length).
  static float TransformToAxis(const RigidCollisionBox& box, DirectX::FXMVECTOR axis);
  // Whether the projections of the two boxes on the axis overlap (touching does not count).
  static bool OverlapOnAxis(const RigidCollisionBox& one, const RigidCollisionBox& two, DirectX::FXMVECTOR axis,
                            DirectX::FXMVECTOR toCentre);

  // Touching the plane counts as overlapping; touching spheres do not overlap.
  static bool SphereAndHalfSpace(const RigidCollisionSphere& sphere, const RigidCollisionHalfSpace& plane);
  static bool SphereAndSphere(const RigidCollisionSphere& one, const RigidCollisionSphere& two);
  static bool BoxAndHalfSpace(const RigidCollisionBox& box, const RigidCollisionHalfSpace& plane);
  // Separating-axis test on the face axes of both boxes and the cross products
  // of their edge directions.
  static bool BoxAndBox(const RigidCollisionBox& one, const RigidCollisionBox& two);
};

/*
 * Checks that AeroControl blends its base tensor toward the minimum tensor for negative settings
 * and toward the maximum for positive ones, holding the end tensors beyond -1 and 1, and that the
 * force it applies follows the blended tensor.
 */
#include "physics/aero_control.h"

#include <gtest/gtest.h>

#include "physics/rigid_body.h"
#include "tests/physics/rigid_test_support.h"

using namespace DirectX;
using rigid_test::ExpectNear;

namespace {

const XMFLOAT3X3 kTensor(2, 0, 0, 0, 2, 0, 0, 0, 2);
// Each end tensor differs from the base in its own entries, so a wrong blend weight shows up.
const XMFLOAT3X3 kMinTensor(0, -4, 0, 0, 0, 0, 0, 0, 0);
const XMFLOAT3X3 kMaxTensor(4, 0, 0, 0, 4, 0, 8, 0, 4);
const XMFLOAT3 kStill(0.0f, 0.0f, 0.0f);

}  // namespace

TEST(AeroControlTest, ControlSettingBlendsTheTensors) {
  struct Case {
    float setting;
    XMFLOAT3X3 expected;
  };
  // At -0.5, row 0 is base plus half of min minus base: (2, 0, 0) + 0.5 * (-2, -4, 0) = (1, -2,
  // 0).
  const Case cases[] = {
      {-2.0f, kMinTensor},
      {-1.0f, kMinTensor},
      {-0.5f, XMFLOAT3X3(1, -2, 0, 0, 1, 0, 0, 0, 1)},  // halfway between min and base
      {0.0f, kTensor},
      {0.5f, XMFLOAT3X3(3, 0, 0, 0, 3, 0, 4, 0, 3)},  // halfway between base and max
      {1.0f, kMaxTensor},
      {2.0f, kMaxTensor},
  };
  AeroControl control(kTensor, kMinTensor, kMaxTensor, XMFLOAT3(0, 0, 0), &kStill);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    control.SetControl(c.setting);
    XMFLOAT3X3 stored;
    control.GetTensor(&stored);
    ExpectNear(stored, c.expected);
    // The matrix form pads the 3x3 with a zero w column and a last row of (0, 0, 0, 1).
    const XMMATRIX m = control.GetTensor();
    EXPECT_EQ(XMVectorGetX(m.r[3]), 0.0f);
    EXPECT_EQ(XMVectorGetW(m.r[3]), 1.0f);
    EXPECT_EQ(XMVectorGetW(m.r[0]), 0.0f);
  }
}

TEST(AeroControlTest, StartsAtTheBaseTensorAndPushesWithTheBlend) {
  const XMFLOAT3 wind(1.0f, 0.0f, 0.0f);
  AeroControl control(XMLoadFloat3x3(&kTensor), XMLoadFloat3x3(&kMinTensor), XMLoadFloat3x3(&kMaxTensor),
                      XMVectorZero(), &wind);
  RigidBody body;
  // A still, unturned body in wind (1, 0, 0) takes base row 0, giving force (2, 0, 0).
  control.VUpdateForce(&body, 0.016f);
  ExpectNear(body.GetForceAccum(), 2.0f, 0.0f, 0.0f);

  body.ClearAccumulators();
  control.SetControl(-0.5f);
  control.VUpdateForce(&body, 0.016f);
  // Air along x picks row 0 of the blended tensor.
  ExpectNear(body.GetForceAccum(), 1.0f, -2.0f, 0.0f);
}

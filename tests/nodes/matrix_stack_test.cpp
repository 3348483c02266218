/*
 * Exercises MatrixStack: it starts with one identity entry, Push copies the top and Pop drops it,
 * the Local edits compose before the top while the plain edits compose after it, an emptied stack
 * gives the identity again on the next read, and the stream dump prints every entry.
 * TransformPoint and ExpectPoint check a matrix by sending a point through it and comparing each
 * axis within kMatrixTolerance. Most checks send the origin, which lands on the translation row.
 */
#include "nodes/matrix_stack.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace DirectX;

// Absorbs float error from quarter turns: XM_PIDIV2 gives a cosine only near zero, so turned
// points miss their exact coordinates by tiny amounts.
constexpr float kMatrixTolerance = 1e-5f;

// DirectXMath multiplies a row vector with w = 1 and then divides by w, so the origin lands on the
// translation row (_41, _42, _43) of the matrix.
XMFLOAT3 TransformPoint(const XMFLOAT4X4& matrix, const XMFLOAT3& point) {
  XMFLOAT3 result;
  XMStoreFloat3(&result, XMVector3TransformCoord(XMLoadFloat3(&point), XMLoadFloat4x4(&matrix)));
  return result;
}

// Comparing per axis makes a failure name the coordinate that is off.
void ExpectPoint(const XMFLOAT3& actual, const XMFLOAT3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kMatrixTolerance);
  EXPECT_NEAR(actual.y, expected.y, kMatrixTolerance);
  EXPECT_NEAR(actual.z, expected.z, kMatrixTolerance);
}

bool IsIdentity(const XMFLOAT4X4& matrix) { return XMMatrixIsIdentity(XMLoadFloat4x4(&matrix)); }

TEST(MatrixStackTest, StartsWithTheIdentityAlone) {
  MatrixStack stack;
  EXPECT_EQ(stack.GetDepth(), 1u);
  EXPECT_TRUE(IsIdentity(stack.GetTop()));
}

// The base holds a translation by (4, 5, 6); the pushed copy holds it too, and replacing the copy
// must not reach the base.
TEST(MatrixStackTest, PushCopiesTheTop) {
  MatrixStack stack;
  stack.Translate(4.0f, 5.0f, 6.0f);
  stack.Push();
  EXPECT_EQ(stack.GetDepth(), 2u);
  ExpectPoint(TransformPoint(stack.GetTop(), {0.0f, 0.0f, 0.0f}), {4.0f, 5.0f, 6.0f});
  // The copy is independent of the entry below it.
  stack.LoadIdentity();
  // Pop drops the identity that overwrote the copy, so the base's (4, 5, 6) shows again.
  stack.Pop();
  ExpectPoint(TransformPoint(stack.GetTop(), {0.0f, 0.0f, 0.0f}), {4.0f, 5.0f, 6.0f});
}

// With row vectors the translation sits in the fourth row, so the pushed top must read (1, 2, 3,
// 1) there, and Pop returns to the untouched identity base.
TEST(MatrixStackTest, PushMultiplyLocalAndPopAreBalanced) {
  MatrixStack stack;
  stack.Push();
  stack.MultiplyLocal(XMMatrixTranslation(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(stack.GetDepth(), 2u);
  const XMFLOAT4X4& top = stack.GetTop();
  EXPECT_FLOAT_EQ(top._41, 1.0f);
  EXPECT_FLOAT_EQ(top._42, 2.0f);
  EXPECT_FLOAT_EQ(top._43, 3.0f);
  EXPECT_FLOAT_EQ(top._44, 1.0f);
  stack.Pop();
  EXPECT_EQ(stack.GetDepth(), 1u);
  EXPECT_TRUE(IsIdentity(stack.GetTop()));
}

// Traced on the origin: MultiplyLocal scales first (0 stays 0) and then translates, giving 1;
// Multiply translates first, giving 1, and then scales, giving 2.
TEST(MatrixStackTest, MultiplyLocalAppliesTheMatrixFirstAndMultiplyLast) {
  XMFLOAT4X4 scaleBy2;
  XMStoreFloat4x4(&scaleBy2, XMMatrixScaling(2.0f, 2.0f, 2.0f));

  MatrixStack local;
  local.Translate(1.0f, 0.0f, 0.0f);
  local.MultiplyLocal(scaleBy2);
  ExpectPoint(TransformPoint(local.GetTop(), {0.0f, 0.0f, 0.0f}), {1.0f, 0.0f, 0.0f});

  MatrixStack global;
  global.Translate(1.0f, 0.0f, 0.0f);
  global.Multiply(scaleBy2);
  ExpectPoint(TransformPoint(global.GetTop(), {0.0f, 0.0f, 0.0f}), {2.0f, 0.0f, 0.0f});
}

// The parent matrix turns and then moves. The child's (0, 0, 1) is turned to (1, 0, 0) and then
// moved by 10, giving (11, 0, 0). Two Pops undo the two Pushes.
TEST(MatrixStackTest, NestedPushesComposeChildBeforeParent) {
  // A parent turned a quarter about y at (10, 0, 0); its child 1 along its own z.
  MatrixStack stack;
  stack.Push();
  stack.MultiplyLocal(XMMatrixMultiply(XMMatrixRotationY(XM_PIDIV2), XMMatrixTranslation(10.0f, 0.0f, 0.0f)));
  stack.Push();
  stack.MultiplyLocal(XMMatrixTranslation(0.0f, 0.0f, 1.0f));
  ExpectPoint(TransformPoint(stack.GetTop(), {0.0f, 0.0f, 0.0f}), {11.0f, 0.0f, 0.0f});
  stack.Pop();
  stack.Pop();
  EXPECT_TRUE(IsIdentity(stack.GetTop()));
}

// A yaw of a quarter turn maps +z onto +x.
TEST(MatrixStackTest, YawTurnsForwardToRight) {
  MatrixStack stack;
  stack.RotateYawPitchRoll(XM_PIDIV2, 0.0f, 0.0f);
  ExpectPoint(TransformPoint(stack.GetTop(), {0.0f, 0.0f, 1.0f}), {1.0f, 0.0f, 0.0f});
}

// Each case edits a fresh stack without pushing, so the depth stays 1 and only the order of
// composition sets where the origin lands.
TEST(MatrixStackTest, LocalAndGlobalEditsDifferInOrder) {
  struct Case {
    const char* name;
    void (*edit)(MatrixStack&);
    XMFLOAT3 origin;  // where the origin lands
  };
  const Case cases[] = {
      {"Translate after scale",
       [](MatrixStack& s) {
         s.Scale(2, 2, 2);
         s.Translate(1, 0, 0);
       },
       {1, 0, 0}},
      {"TranslateLocal before scale",
       [](MatrixStack& s) {
         s.Scale(2, 2, 2);
         s.TranslateLocal(1, 0, 0);
       },
       {2, 0, 0}},
      {"ScaleLocal keeps translation",
       [](MatrixStack& s) {
         s.Translate(1, 0, 0);
         s.ScaleLocal(3, 3, 3);
       },
       {1, 0, 0}},
      {"Scale moves translation",
       [](MatrixStack& s) {
         s.Translate(1, 0, 0);
         s.Scale(3, 3, 3);
       },
       {3, 0, 0}},
      {"RotateAxis turns translation",
       [](MatrixStack& s) {
         s.Translate(1, 0, 0);
         // The axis has length 2, and the expected point is the one a unit z axis gives: (1, 0, 0)
         // turned a quarter to (0, 1, 0).
         s.RotateAxis(XMFLOAT3(0, 0, 2), XM_PIDIV2);
       },
       {0, 1, 0}},
      {"RotateAxisLocal keeps translation",
       [](MatrixStack& s) {
         s.Translate(1, 0, 0);
         s.RotateAxisLocal(XMFLOAT3(0, 0, 2), XM_PIDIV2);
       },
       {1, 0, 0}},
      {"LoadMatrix replaces",
       [](MatrixStack& s) {
         s.Translate(1, 0, 0);
         s.LoadMatrix(XMMatrixTranslation(0, 5, 0));
       },
       {0, 5, 0}},
  };
  // SCOPED_TRACE adds the case name to any failure inside the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatrixStack stack;
    c.edit(stack);
    EXPECT_EQ(stack.GetDepth(), 1u);
    ExpectPoint(TransformPoint(stack.GetTop(), {0.0f, 0.0f, 0.0f}), c.origin);
  }
}

// A Pop on a one-entry stack empties it, and a further Pop on the empty stack leaves the depth at
// 0.
TEST(MatrixStackTest, PopEmptiesAndThenDoesNothing) {
  MatrixStack stack;
  stack.Pop();
  EXPECT_EQ(stack.GetDepth(), 0u);
  stack.Pop();
  EXPECT_EQ(stack.GetDepth(), 0u);
  // Reading an emptied stack gives the identity instead of freed memory.
  EXPECT_TRUE(IsIdentity(stack.GetTop()));
  // The read of the empty stack put an identity entry back, so the depth is 1 again.
  EXPECT_EQ(stack.GetDepth(), 1u);
}

// The base plus two Pushes make three entries, numbered from 1 at the base. std::hex is set first
// so the last check can show the caller's flags afterwards.
TEST(MatrixStackTest, DumpNumbersEveryMatrixFromTheBase) {
  MatrixStack stack;
  stack.Push();
  stack.Translate(1.0f, 2.0f, 3.0f);
  stack.Push();
  std::ostringstream out;
  out << std::hex;
  out << stack;
  const std::string text = out.str();
  const auto first = text.find("1) Matrix number\n");
  const auto second = text.find("2) Matrix number\n");
  const auto third = text.find("3) Matrix number\n");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  ASSERT_NE(third, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  // Only three entries exist, so no fourth header may appear.
  EXPECT_EQ(text.find("4) Matrix number"), std::string::npos);
  // The base is printed as the identity, the pushed copies with their translation row.
  EXPECT_NE(text.find("   1.0   0.0   0.0   0.0\n", first), std::string::npos);
  // The Translate ran after the first Push, so entry 2 and its copy, entry 3, carry (1, 2, 3);
  // searching from the second header skips the base.
  EXPECT_NE(text.find("   1.0   2.0   3.0   1.0\n", second), std::string::npos);
  // The caller's format flags survive.
  EXPECT_TRUE(out.flags() & std::ios_base::hex);
}

// The exact format is one numbered header, then four rows with each value six characters wide and
// one decimal.
TEST(MatrixStackTest, SingleEntryDumpIsOneHeaderAndTheIdentity) {
  MatrixStack stack;
  std::ostringstream out;
  out << stack;
  EXPECT_EQ(out.str(),
            "1) Matrix number\n"
            "   1.0   0.0   0.0   0.0\n"
            "   0.0   1.0   0.0   0.0\n"
            "   0.0   0.0   1.0   0.0\n"
            "   0.0   0.0   0.0   1.0\n");
}

}  // namespace

/*
 * Tests TransformComponent, which reads Position, YawPitchRoll and Scale children from its XML
 * element into one matrix. The tests then change that matrix through its setters and read
 * position, angles and scale back out. Angles are read in degrees unless angleType is exactly
 * "rad", and are returned in radians. Non-finite positions and non-positive or missing scales are
 * replaced, and this is reported once on stderr. The matrix is built as rotation times scale, with
 * the position in the fourth row. Writing the component out gives Position and YawPitchRoll in
 * degrees, and that output reads back to the same matrix.
 */
#include "actors/transform_component.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <memory>
#include <string>

#include "tests/engine/fresh_content_notices.h"

namespace {

using namespace DirectX;

// Used where angles pass through trigonometry or degree conversion. Values that are only copied
// are compared with a tolerance of 0.
constexpr float kTolerance = 1e-6f;

// The component's element parsed from text; the document lives as long as the test needs it.
class ElementText {
 public:
  // The root element points into m_document, so it stays valid only while this object lives.
  explicit ElementText(const std::string& xml) { m_document.Parse(xml.c_str()); }
  TiXmlElement* get() { return m_document.RootElement(); }

 private:
  TiXmlDocument m_document;
};

void ExpectNear3(const XMFLOAT3& actual, const XMFLOAT3& expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectSameMatrix(const XMFLOAT4X4& actual, const XMFLOAT4X4& expected, float tolerance = kTolerance) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      EXPECT_NEAR(actual.m[row][column], expected.m[row][column], tolerance) << row << "," << column;
}

XMFLOAT4X4 Identity() {
  XMFLOAT4X4 identity;
  XMStoreFloat4x4(&identity, XMMatrixIdentity());
  return identity;
}

// The ElementText dies when this returns, so the test relies only on what VReadXml took from the
// element. A refused element marks the test failed but still returns the component.
std::unique_ptr<TransformComponent> ReadTransform(const std::string& xml) {
  auto transform = std::make_unique<TransformComponent>();
  ElementText element(xml);
  EXPECT_TRUE(transform->VReadXml(element.get()));
  return transform;
}

struct XmlCase {
  const char* name;
  const char* xml;
  XMFLOAT3 position;
  XMFLOAT3 yawPitchRoll;  // radians
  XMFLOAT3 scale;
};

TEST(TransformComponentTest, ReadsItsElement) {
  // An empty element gives zero position, zero angles and unit scale. The default unit is degrees,
  // so 90 becomes 1.5707964. Only the exact text "rad" switches to radians, so "RAD" turns y = 30
  // into 30 × 0.017453292 ≈ 0.5236. Missing attributes keep their defaults, an unparsable "left"
  // reads as 0, and only the first Position child counts.
  const XmlCase cases[] = {
      {"empty element", "<TransformComponent/>", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {"yaw 90 degrees",
       R"(<TransformComponent><YawPitchRoll x="90"/></TransformComponent>)",
       {0, 0, 0},
       {1.5707964f, 0, 0},
       {1, 1, 1}},
      {"radians",
       R"(<TransformComponent><YawPitchRoll x="0.5" y="0.25" z="-0.75" angleType="rad"/></TransformComponent>)",
       {0, 0, 0},
       {0.5f, 0.25f, -0.75f},
       {1, 1, 1}},
      {"RAD is not rad",
       R"(<TransformComponent><YawPitchRoll y="30" angleType="RAD"/></TransformComponent>)",
       {0, 0, 0},
       {0, 30 * 0.017453292f, 0},
       {1, 1, 1}},
      {"position",
       R"(<TransformComponent><Position x="1.5" y="-2" z="300"/></TransformComponent>)",
       {1.5f, -2, 300},
       {0, 0, 0},
       {1, 1, 1}},
      {"scale with only x",
       R"(<TransformComponent><Scale x="2"/></TransformComponent>)",
       {0, 0, 0},
       {0, 0, 0},
       {2, 1, 1}},
      {"unparsable attribute reads 0",
       R"(<TransformComponent><Position x="left" y="4"/></TransformComponent>)",
       {0, 4, 0},
       {0, 0, 0},
       {1, 1, 1}},
      {"only the first child of a name counts",
       R"(<TransformComponent><Position x="1"/><Position x="9"/><Other/></TransformComponent>)",
       {1, 0, 0},
       {0, 0, 0},
       {1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto transform = ReadTransform(c.xml);
    ExpectNear3(transform->GetPosition(), c.position);
    ExpectNear3(transform->GetYawPitchRoll(), c.yawPitchRoll);
    // Scale is taken straight from the attributes, not through any arithmetic, so it must match
    // exactly.
    ExpectNear3(transform->GetScale(), c.scale, 0.0f);
  }
}

// The base supplies ForgetContentNotices, which the test calls so that each case starts with
// nothing already said.
class TransformNoticeTest : public FreshContentNotices<> {};

// Numbers that would put the actor nowhere or make it vanish are replaced, and
// the file, the element and the value are said once however often they are read.
TEST_F(TransformNoticeTest, ANumberThatMakesNoPictureIsReplacedAndSaid) {
  struct Case {
    const char* xml;
    XMFLOAT3 position;
    XMFLOAT3 scale;
    const char* said;
  };
  // 1e40 is beyond the float range, so it counts as not finite, just like nan and -inf. A Scale
  // without z is reported as missing, but a Position without z (last case) and an absent Scale
  // element are not reported. Values of 1e-30, 0.001 and 1e30 are finite and positive, so they
  // pass silently.
  const Case cases[] = {
      {R"(<TransformComponent><Position x="nan" y="2" z="3"/></TransformComponent>)",
       {0, 2, 3},
       {1, 1, 1},
       "\"World.xml\": <Position> x=\"nan\" is not a finite number; it stays 0\n"},
      {R"(<TransformComponent><Position x="1" y="-inf" z="1e40"/></TransformComponent>)",
       {1, 0, 0},
       {1, 1, 1},
       "\"World.xml\": <Position> y=\"-inf\" is not a finite number; it stays 0\n"
       "\"World.xml\": <Position> z=\"1e40\" is not a finite number; it stays 0\n"},
      {R"(<TransformComponent><Scale x="0" y="2" z="-1"/></TransformComponent>)",
       {0, 0, 0},
       {1, 2, 1},
       "\"World.xml\": <Scale> x=\"0\" is not a finite number above 0; 1 is used so that the actor is seen\n"
       "\"World.xml\": <Scale> z=\"-1\" is not a finite number above 0; 1 is used so that the actor is seen\n"},
      {R"(<TransformComponent><Scale x="3" y="3"/></TransformComponent>)",
       {0, 0, 0},
       {3, 3, 1},
       "\"World.xml\": <Scale> has no z; 1 is used so that the actor is seen\n"},
      {R"(<TransformComponent><Scale x="NaN" y="1" z="1"/></TransformComponent>)",
       {0, 0, 0},
       {1, 1, 1},
       "\"World.xml\": <Scale> x=\"NaN\" is not a finite number above 0; 1 is used so that the actor is seen\n"},
      {R"(<TransformComponent><Scale x="big" y="1" z="inf"/></TransformComponent>)",
       {0, 0, 0},
       {1, 1, 1},
       "\"World.xml\": <Scale> x=\"big\" is not a finite number above 0; 1 is used so that the actor is seen\n"
       "\"World.xml\": <Scale> z=\"inf\" is not a finite number above 0; 1 is used so that the actor is seen\n"},
      {R"(<TransformComponent><Position x="1e-30" y="-5"/><Scale x="0.001" y="1e30" z="7"/></TransformComponent>)",
       {1e-30f, -5, 0},
       {0.001f, 1e30f, 7},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    ForgetContentNotices();
    TiXmlDocument document;
    document.Parse(c.xml);
    // The document's value is the file name that each notice quotes.
    document.SetValue("World.xml");
    TransformComponent transform;
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(transform.VReadXml(document.RootElement()));
    // A second component reads the same element, and the captured text must still hold each notice
    // only once.
    EXPECT_TRUE(TransformComponent().VReadXml(document.RootElement()));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
    ExpectNear3(transform.GetPosition(), c.position, 0.0f);
    ExpectNear3(transform.GetScale(), c.scale, 0.0f);
  }
}

TEST(TransformComponentTest, EmptyElementGivesTheIdentity) {
  const auto transform = ReadTransform("<TransformComponent/>");
  // Nothing was rotated or scaled, so every entry must be exactly that of the identity.
  ExpectSameMatrix(*transform->GetTransform(), Identity(), 0.0f);
}

TEST(TransformComponentTest, YawOfNinetyDegreesIsTheFloatNearestHalfPi) {
  const auto transform = ReadTransform(R"(<TransformComponent><YawPitchRoll x="90"/></TransformComponent>)");
  EXPECT_FLOAT_EQ(transform->GetYawPitchRoll().x, 1.5707964f);
  // Yaw turns about y: the x axis goes to -z.
  const XMFLOAT4X4& m = *transform->GetTransform();
  EXPECT_NEAR(m.m[0][2], -1.0f, kTolerance);
  // With row vectors, row 2 is where the z axis goes: (sin 90°, 0, cos 90°) = (1, 0, 0).
  EXPECT_NEAR(m.m[2][0], 1.0f, kTolerance);
}

TEST(TransformComponentTest, MatrixIsRotationThenScaleThenTranslation) {
  const auto transform = ReadTransform(
      R"(<TransformComponent><Position x="4" y="5" z="6"/><YawPitchRoll x="90"/><Scale x="2" y="1" z="3"/></TransformComponent>)");
  // Rotation x scale scales the columns: row 0 of the yaw is (0, 0, -1), so it becomes (0, 0, -3).
  const XMFLOAT4X4 expected(0, 0, -3, 0,  //
                            0, 1, 0, 0,   //
                            2, 0, 0, 0,   //
                            4, 5, 6, 1);
  // Scale times rotation would instead give row 0 as (0, 0, -2) and row 2 as (3, 0, 0), so this
  // expected matrix pins down the order.
  ExpectSameMatrix(*transform->GetTransform(), expected);
}

TEST(TransformComponentTest, PositionOnlyOverrideKeepsAnglesAndResetsScale) {
  auto transform = ReadTransform(
      R"(<TransformComponent><Position x="1" y="2" z="3"/><YawPitchRoll x="30" y="20" z="10"/><Scale x="2" y="2" z="2"/></TransformComponent>)");
  // The angles are taken after the first read, to be compared after a second read that has no
  // YawPitchRoll.
  const XMFLOAT3 angles = transform->GetYawPitchRoll();

  ElementText override(R"(<TransformComponent><Position x="7" y="8" z="9"/></TransformComponent>)");
  EXPECT_TRUE(transform->VReadXml(override.get()));
  ExpectNear3(transform->GetPosition(), {7, 8, 9});
  ExpectNear3(transform->GetYawPitchRoll(), angles);
  // An element without Scale resets the scale to exactly 1 rather than keeping the 2 read before.
  ExpectNear3(transform->GetScale(), {1, 1, 1}, 0.0f);
  ExpectNear3(XMFLOAT3(angles.x, angles.y, angles.z), {30 * 0.017453292f, 20 * 0.017453292f, 10 * 0.017453292f});
}

TEST(TransformComponentTest, NonUniformScaleDoesNotBendTheAnglesReadBack) {
  // Rows of rotation x scale carry the scale per column; the read-back takes it out.
  TransformComponent transform;
  transform.SetScale(XMFLOAT3(1.0f, 2.0f, 1.0f));
  transform.SetYawPitchRoll(XMFLOAT3(0.4f, 0.3f, -0.2f));
  ExpectNear3(transform.GetYawPitchRoll(), {0.4f, 0.3f, -0.2f});

  transform.SetScale(XMFLOAT3(3.0f, 0.5f, 7.0f));
  // With scales as uneven as 3, 0.5 and 7, the same angles must come back, so the read-back has to
  // divide the per-column scale out of the rows.
  ExpectNear3(transform.GetYawPitchRoll(), {0.4f, 0.3f, -0.2f});
  ExpectNear3(transform.GetScale(), {3.0f, 0.5f, 7.0f}, 0.0f);
}

TEST(TransformComponentTest, PositionSettersChangeOnlyTheFourthRow) {
  auto transform = ReadTransform(
      R"(<TransformComponent><YawPitchRoll x="10" y="20" z="30"/><Scale x="2" y="3" z="4"/></TransformComponent>)");
  const XMFLOAT4X4 before = *transform->GetTransform();
  const XMFLOAT3 angles = transform->GetYawPitchRoll();

  transform->SetPositionVector(XMVectorSet(5, 6, 7, 0));
  XMFLOAT4X4 expected = before;
  // The fourth row's w becomes 1 even though the vector's w was 0.
  expected.m[3][0] = 5, expected.m[3][1] = 6, expected.m[3][2] = 7, expected.m[3][3] = 1;
  ExpectSameMatrix(*transform->GetTransform(), expected, 0.0f);
  ExpectNear3(transform->GetYawPitchRoll(), angles, 0.0f);
  ExpectNear3(transform->GetScale(), {2, 3, 4}, 0.0f);

  transform->SetPosition(XMFLOAT4(1, 2, 3, 4));
  const XMFLOAT4 row = transform->GetPosition4();
  // The XMFLOAT4 setter keeps w as given, and GetPosition4 returns it as 4.
  EXPECT_EQ(row.w, 4.0f);

  XMFLOAT4X4 placement = Identity();
  placement.m[0][0] = 9;  // only the fourth row travels
  placement.m[3][0] = -1, placement.m[3][1] = -2, placement.m[3][2] = -3;
  transform->SetPositionFromMatrix(placement);
  // The placement's fourth row comes from the identity with w = 1, which replaces the 4 set above,
  // and its m[0][0] = 9 does not reach the matrix.
  expected.m[3][0] = -1, expected.m[3][1] = -2, expected.m[3][2] = -3, expected.m[3][3] = 1;
  ExpectSameMatrix(*transform->GetTransform(), expected, 0.0f);
}

TEST(TransformComponentTest, WholeMatrixWriteKeepsTheScaleOfTheLastRebuild) {
  TransformComponent transform;
  transform.SetScale(XMFLOAT3(2, 3, 4));
  // The identity carries scale 1, yet GetScale still reports the 2, 3, 4 set before, so
  // whole-matrix writes do not touch the stored scale.
  transform.SetTransform(Identity());
  ExpectNear3(transform.GetScale(), {2, 3, 4}, 0.0f);
  transform.SetTransformMatrix(XMMatrixTranslation(1, 2, 3));
  ExpectNear3(transform.GetScale(), {2, 3, 4}, 0.0f);
  ExpectNear3(transform.GetPosition(), {1, 2, 3}, 0.0f);
}

TEST(TransformComponentTest, AngleSettersKeepPositionAndScale) {
  auto transform = ReadTransform(
      R"(<TransformComponent><Position x="1" y="2" z="3"/><Scale x="2" y="2" z="5"/></TransformComponent>)");
  transform->SetYawPitchRollDegrees(XMFLOAT3(45, -30, 60));
  ExpectNear3(transform->GetYawPitchRoll(), {45 * 0.017453292f, -30 * 0.017453292f, 60 * 0.017453292f});
  ExpectNear3(transform->GetPosition(), {1, 2, 3}, 0.0f);
  ExpectNear3(transform->GetScale(), {2, 2, 5}, 0.0f);

  const auto rebuilt = ReadTransform(
      R"(<TransformComponent><Position x="1" y="2" z="3"/><YawPitchRoll x="45" y="-30" z="60"/><Scale x="2" y="2" z="5"/></TransformComponent>)");
  // Setting angles in degrees and reading them from XML must build bit-identical matrices.
  ExpectSameMatrix(*transform->GetTransform(), *rebuilt->GetTransform(), 0.0f);
}

TEST(TransformComponentTest, RawScaleSettersLeaveTheMatrix) {
  TransformComponent transform;
  transform.SetScale(XMFLOAT4(2, 3, 4, 5));
  ExpectNear3(transform.GetScale(), {2, 3, 4}, 0.0f);
  // The four-component scale setters store x, y and z only: w reads back as 1, not 5 or 9.
  EXPECT_EQ(XMVectorGetW(transform.GetScaleVector()), 1.0f);
  transform.SetScale(XMVectorSet(6, 7, 8, 9));
  ExpectNear3(transform.GetScale(), {6, 7, 8}, 0.0f);
  // Neither scale setter here rebuilds the matrix, so it stays the identity.
  ExpectSameMatrix(*transform.GetTransform(), Identity(), 0.0f);
}

TEST(TransformComponentTest, AxesAreFixedAndLookDirectionFollowsTheMatrix) {
  auto transform = ReadTransform(
      R"(<TransformComponent><Position x="10" y="10" z="10"/><YawPitchRoll x="90"/></TransformComponent>)");
  ExpectNear3(transform->GetForward(), {0, 0, 1}, 0.0f);
  ExpectNear3(transform->GetUp(), {0, 1, 0}, 0.0f);
  ExpectNear3(transform->GetRight(), {1, 0, 0}, 0.0f);
  // Forward, up and right stay the world axes whatever the turn. The look direction follows the
  // matrix, so a yaw of 90 takes z to +x, and the position of 10, 10, 10 does not move it.
  ExpectNear3(transform->GetLookDirection(), {1, 0, 0});
}

TEST(TransformComponentTest, WritesPositionAndAnglesInDegrees) {
  TransformComponent transform;
  transform.SetPosition(XMFLOAT3(1, 2, 3));
  transform.SetYawPitchRoll(XMFLOAT3(0.5f, 0, 0));
  std::unique_ptr<TiXmlElement> element(transform.VWriteXml());
  ASSERT_TRUE(element);
  EXPECT_EQ(element->ValueStr(), "TransformComponent");

  const TiXmlElement* position = element->FirstChildElement();
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position->ValueStr(), "Position");
  // Numbers are written with six decimals.
  EXPECT_STREQ(position->Attribute("x"), "1.000000");
  EXPECT_STREQ(position->Attribute("y"), "2.000000");
  EXPECT_STREQ(position->Attribute("z"), "3.000000");

  const TiXmlElement* angles = position->NextSiblingElement();
  ASSERT_NE(angles, nullptr);
  EXPECT_EQ(angles->ValueStr(), "YawPitchRoll");
  double yaw = 0;
  ASSERT_EQ(angles->QueryDoubleAttribute("x", &yaw), TIXML_SUCCESS);
  // 0.5 rad × 180 / π ≈ 28.647890. The tolerance allows for single-precision rounding before the
  // value is printed.
  EXPECT_NEAR(yaw, 28.647888, 2e-6);
  EXPECT_STREQ(angles->Attribute("y"), "0.000000");
  EXPECT_STREQ(angles->Attribute("z"), "0.000000");
  // No angleType is written, so a reader takes the angles as degrees. No Scale element follows.
  EXPECT_EQ(angles->Attribute("angleType"), nullptr);
  EXPECT_EQ(angles->NextSiblingElement(), nullptr);

  // Read back, the element restores the place and turn, with scale 1.
  TransformComponent copy(element.get());
  // The degree round trip loses a little precision, hence the 1e-6 tolerance.
  ExpectSameMatrix(*copy.GetTransform(), *transform.GetTransform(), 1e-6f);
}

}  // namespace

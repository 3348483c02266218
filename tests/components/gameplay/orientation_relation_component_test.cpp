/*
 * Checks that OrientationRelationComponent reads its XML settings and keeps a frame of at, up and
 * right axes in which up points away from the actor named by RelateTo. Each update writes those
 * axes, scaled, and the position into the owner's TransformComponent. Most tests build a "planet"
 * actor, then an actor that relates to it, and call VUpdate by hand so each frame's result can be
 * checked. Enemy actors with a particle also turn to face away from their motion once they move
 * far enough. The first heading is drawn from the logic's random source, so tests that need two
 * equal actors reseed it.
 */
#include "components/gameplay/orientation_relation_component.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <cstring>
#include <string>

#include "tests/components/gameplay_logic_fixture.h"

using namespace DirectX;

namespace {

using OrientationTest = GameplayLogicTest;

// Relates to the actor built under the name "planet". Each test builds that actor itself, before
// or after, as the case needs.
const std::string kRelateToPlanet =
    "<OrientationRelationComponent><RelateTo>planet</RelateTo></OrientationRelationComponent>";
// The target names no built actor. The enemy component is there only so that the actor turns with
// its motion.
const std::string kEnemy = "<EnemyComponent><EnemyTarget>nobody</EnemyTarget></EnemyComponent>";

XMFLOAT3 Xyz(const XMFLOAT4& v) { return XMFLOAT3(v.x, v.y, v.z); }
// Dot and Length use only x, y and z, so whatever w the axes carry never affects the checks.
float Dot(const XMFLOAT4& a, const XMFLOAT4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(const XMFLOAT4& v) { return std::sqrt(Dot(v, v)); }
bool IsFinite(const XMFLOAT4& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Up is a unit vector and the three axes are mutually perpendicular.
void ExpectFrame(OrientationRelationComponent& c) {
  const XMFLOAT4 at = *c.VGetAt();
  const XMFLOAT4 up = *c.VGetUp();
  const XMFLOAT4 right = *c.VGetRight();
  ASSERT_TRUE(IsFinite(at) && IsFinite(up) && IsFinite(right));
  EXPECT_NEAR(Length(up), 1.0f, 1e-5f);
  // At and right only have to be non-trivial here, because the first update leaves them shorter
  // than 1.
  EXPECT_GT(Length(at), 0.1f);
  EXPECT_GT(Length(right), 0.1f);
  EXPECT_NEAR(Dot(at, up), 0.0f, 1e-5f);
  EXPECT_NEAR(Dot(right, up), 0.0f, 1e-5f);
  EXPECT_NEAR(Dot(at, right), 0.0f, 1e-5f);
}

// The transform's rows are the axes times the scale, then the position.
void ExpectTransformFromAxes(OrientationRelationComponent& c, const TransformComponent& transform, float scale,
                             const XMFLOAT3& position) {
  const XMFLOAT4X4& m = *transform.GetTransform();
  const XMFLOAT4* axes[3] = {c.VGetRight(), c.VGetUp(), c.VGetAt()};
  for (int row = 0; row < 3; ++row) {
    EXPECT_NEAR(m.m[row][0], axes[row]->x * scale, 1e-5f) << "row " << row;
    EXPECT_NEAR(m.m[row][1], axes[row]->y * scale, 1e-5f) << "row " << row;
    EXPECT_NEAR(m.m[row][2], axes[row]->z * scale, 1e-5f) << "row " << row;
  }
  ExpectNear3(XMFLOAT3(m._41, m._42, m._43), position.x, position.y, position.z);
  // An exact compare: the last row is a point with w of 1 and is not scaled.
  EXPECT_EQ(m._44, 1.0f);
}

TEST(OrientationReadTest, ReadsItsElementAndStartsWithAFrame) {
  struct Case {
    const char* children;
    const char* relateTo;
    float atSpeed;
  };
  // An empty body keeps the defaults "NoRelation" and 0.1. An empty RelateTo element keeps them
  // too, and so does an AtSpeed that is not a number, while the read still reports success.
  const Case cases[] = {
      {"", "NoRelation", 0.1f},
      {"<RelateTo>planet</RelateTo><AtSpeed>2.5</AtSpeed>", "planet", 2.5f},
      {"<RelateTo/><AtSpeed>fast</AtSpeed>", "NoRelation", 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.children);
    OrientationRelationComponent component;
    TiXmlDocument document;
    document.Parse(("<OrientationRelationComponent>" + std::string(c.children) + "</OrientationRelationComponent>")
                       .c_str());
    EXPECT_TRUE(component.VReadXml(document.RootElement()));
    EXPECT_EQ(component.VGetRelateTo(), c.relateTo);
    EXPECT_FLOAT_EQ(component.GetAtSpeed(), c.atSpeed);
    // The component writes no XML back.
    EXPECT_EQ(component.VWriteXml(), nullptr);
  }

  // Readers before the first update, such as a controller turning the heading,
  // see a real frame.
  OrientationRelationComponent fresh;
  ExpectFrame(fresh);
  // A new component's up is +Y before any update has run.
  ExpectNear3(Xyz(*fresh.VGetUp()), 0.0f, 1.0f, 0.0f);
  fresh.VRotateAroundUp(90.0f);
  ExpectFrame(fresh);
  // A quarter turn about +Y must move at onto the x axis. Only the magnitude is checked, so either
  // turning sense passes.
  EXPECT_NEAR(std::fabs(fresh.VGetAt()->x), 1.0f, 1e-5f);
  const XMFLOAT4X4 matrix = fresh.VGetFloat4x4();
  EXPECT_EQ(matrix._44, 1.0f);
  // The rows carry directions, so their fourth column is 0 while the corner stays 1.
  EXPECT_EQ(matrix._14, 0.0f);
}

TEST_F(OrientationTest, UpPointsFromTheRelatedActor) {
  struct Case {
    XMFLOAT3 position;
    XMFLOAT3 up;
  };
  // Each up is the offset from the planet at (1, 2, 3), normalised. For example, (4, 6, 3) is 3
  // along x and 4 along y, length 5, so up is (0.6, 0.8, 0).
  const Case cases[] = {
      {{1, 7, 3}, {0, 1, 0}},
      {{4, 6, 3}, {0.6f, 0.8f, 0}},
      {{1, 2, -2}, {0, 0, -1}},
  };
  Build(Transform(1, 2, 3), "planet");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position.x);
    auto actor = Build(Transform(c.position.x, c.position.y, c.position.z) + kRelateToPlanet);
    ASSERT_TRUE(actor);
    auto transform = ComponentOf<TransformComponent>(actor);
    // A scale of 2 must show in the transform rows. The component must not change the scale
    // itself, as the check after the frames shows.
    transform->SetScale(XMFLOAT3(2.0f, 2.0f, 2.0f));
    auto orientation = ComponentOf<OrientationRelationComponent>(actor);

    // Three frames show that the result stays steady, not only that the first call is right.
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE(frame);
      orientation->VUpdate(0.016f);
      ExpectNear3(Xyz(*orientation->VGetUp()), c.up.x, c.up.y, c.up.z);
      ExpectTransformFromAxes(*orientation, *transform, 2.0f, c.position);
      // The first update leaves at and right shorter than 1; later ones are unit.
      if (frame > 0) {
        ExpectFrame(*orientation);
        EXPECT_NEAR(Length(*orientation->VGetAt()), 1.0f, 1e-5f);
        EXPECT_NEAR(Length(*orientation->VGetRight()), 1.0f, 1e-5f);
      }
    }
    EXPECT_EQ(transform->GetScale().x, 2.0f);
  }
}

TEST_F(OrientationTest, TwoActorsFromOneFileTakeDifferentFirstHeadings) {
  Build(Transform(0, 0, 0), "planet");
  const std::string file = WriteActor(Transform(0, 10, 0) + kRelateToPlanet);
  auto first = ComponentOf<OrientationRelationComponent>(BuildFromFile(file));
  auto second = ComponentOf<OrientationRelationComponent>(BuildFromFile(file));
  first->VUpdate(0.016f);
  second->VUpdate(0.016f);

  ExpectNear3(Xyz(*first->VGetUp()), 0.0f, 1.0f, 0.0f);
  ExpectNear3(Xyz(*second->VGetUp()), 0.0f, 1.0f, 0.0f);
  const XMFLOAT4 a = *first->VGetAt();
  const XMFLOAT4 b = *second->VGetAt();
  // Up is +Y for both actors, so the heading lies in x and z. The two headings must differ there
  // by more than 1e-3.
  EXPECT_GT(std::fabs(a.x - b.x) + std::fabs(a.z - b.z), 1e-3f);
}

TEST_F(OrientationTest, HeadingIsKeptFromFrameToFrame) {
  Build(Transform(0, 0, 0), "planet");
  auto actor = Build(Transform(0, 10, 0) + kRelateToPlanet);
  auto orientation = ComponentOf<OrientationRelationComponent>(actor);
  orientation->VUpdate(0.016f);
  orientation->VUpdate(0.016f);
  const XMFLOAT4 heading = *orientation->VGetAt();

  // A small step round the planet tilts up; the heading follows onto the new plane.
  ComponentOf<TransformComponent>(actor)->SetPosition(XMFLOAT3(0.1f, 10.0f, 0.0f));
  orientation->VUpdate(0.016f);
  ExpectFrame(*orientation);
  EXPECT_GT(Dot(*orientation->VGetAt(), heading), 0.999f);
}

TEST_F(OrientationTest, EnemyMovingAlongPlusXFacesMinusX) {
  Build(Transform(0, 0, 0), "planet");
  // CanSleep 0 keeps the particle awake, which the turn needs.
  auto enemy = Build(Transform(0, 10, 0) + "<ParticleComponent><CanSleep>0</CanSleep></ParticleComponent>" + kEnemy +
                     kRelateToPlanet);
  auto orientation = ComponentOf<OrientationRelationComponent>(enemy);
  // The first update builds the frame. The velocity is set only afterwards, so the turn shows on
  // the second update.
  orientation->VUpdate(0.016f);

  ParticleOf(enemy)->SetVelocity(5.0f, 0.0f, 0.0f);
  orientation->VUpdate(0.1f);

  // At points against the velocity. With up at +Y, the right axis comes out as +Z.
  ExpectNear3(Xyz(*orientation->VGetAt()), -1.0f, 0.0f, 0.0f);
  ExpectNear3(Xyz(*orientation->VGetUp()), 0.0f, 1.0f, 0.0f);
  ExpectNear3(Xyz(*orientation->VGetRight()), 0.0f, 0.0f, 1.0f);
}

TEST_F(OrientationTest, EnemyTurnsOnlyWhenAwakeAndMovingMoreThanTheThreshold) {
  struct Case {
    const char* extra;  // components besides the orientation
    float displacement;
    bool awake;
    bool turns;
  };
  const std::string particle = "<ParticleComponent><CanSleep>0</CanSleep></ParticleComponent>";
  // The displacement is the speed over the one-second update below. 0.00049 stays and 0.00051
  // turns, so the threshold lies between them. A sleeping particle never turns, and neither does
  // an actor without an enemy component.
  const Case cases[] = {
      {"enemy", 0.0004f, true, false},  {"enemy", 0.00049f, true, false}, {"enemy", 0.00051f, true, true},
      {"enemy", 0.01f, true, true},     {"enemy", 0.01f, false, false},
      {"particle only", 0.01f, true, false},  // not an enemy: never turned toward its motion
  };
  Build(Transform(0, 0, 0), "planet");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.extra) + " " + std::to_string(c.displacement) + (c.awake ? " awake" : " asleep"));
    const bool isEnemy = std::string(c.extra) == "enemy";
    auto actor = Build(Transform(0, 10, 0) + particle + (isEnemy ? kEnemy : "") + kRelateToPlanet);
    auto orientation = ComponentOf<OrientationRelationComponent>(actor);
    orientation->VUpdate(0.016f);
    orientation->VUpdate(0.016f);  // at and right now have unit length
    const XMFLOAT4 at = *orientation->VGetAt();
    const XMFLOAT4 right = *orientation->VGetRight();

    // Travel along the current right axis, over one second.
    Particle* p = ParticleOf(actor);
    // SetAwake overrides the CanSleep setting for this case.
    p->SetAwake(c.awake);
    p->SetVelocity(right.x * c.displacement, right.y * c.displacement, right.z * c.displacement);
    orientation->VUpdate(1.0f);

    // A turn makes at face opposite the travel, so at becomes minus the old right. Otherwise the
    // heading must stay where it was.
    const XMFLOAT4 expected = c.turns ? XMFLOAT4(-right.x, -right.y, -right.z, 0.0f) : at;
    ExpectNear3(Xyz(*orientation->VGetAt()), expected.x, expected.y, expected.z, 1e-4f);
    ExpectFrame(*orientation);
  }
}

TEST_F(OrientationTest, TwoTurnsOf45DegreesEqualOneOf90) {
  Build(Transform(0, 0, 0), "planet");
  const std::string file = WriteActor(Transform(3, 4, 0) + kRelateToPlanet);
  auto once = ComponentOf<OrientationRelationComponent>(BuildFromFile(file));
  auto twice = ComponentOf<OrientationRelationComponent>(BuildFromFile(file));
  // The same draws give both the same first heading.
  logic->GetRandomSource()->SetSeed(7);
  once->VUpdate(0.016f);
  logic->GetRandomSource()->SetSeed(7);
  twice->VUpdate(0.016f);
  once->VUpdate(0.016f);
  // The second update brings at and right to unit length before the heading is recorded.
  twice->VUpdate(0.016f);
  const XMFLOAT4 before = *once->VGetAt();
  ExpectNear3(Xyz(*twice->VGetAt()), before.x, before.y, before.z);

  once->VRotateAroundUp(90.0f);
  twice->VRotateAroundUp(45.0f);
  twice->VRotateAroundUp(45.0f);
  // The turns are applied through the update that follows them.
  once->VUpdate(0.016f);
  twice->VUpdate(0.016f);

  const XMFLOAT4 after = *once->VGetAt();
  ExpectNear3(Xyz(*twice->VGetAt()), after.x, after.y, after.z);
  ExpectNear3(Xyz(*twice->VGetRight()), once->VGetRight()->x, once->VGetRight()->y, once->VGetRight()->z);
  // A quarter turn about up, kept by the update.
  EXPECT_NEAR(Dot(after, before), 0.0f, 1e-5f);
  ExpectFrame(*once);
  // A further update with no turn must not apply the earlier turn again.
  once->VUpdate(0.016f);
  ExpectNear3(Xyz(*once->VGetAt()), after.x, after.y, after.z);
}

TEST_F(OrientationTest, ActorOnTheRelatedActorsCentreKeepsAFrame) {
  Build(Transform(2, 2, 2), "planet");
  // The actor sits at the planet's position, so the offset that up is built from is zero.
  auto actor = Build(Transform(2, 2, 2) + kRelateToPlanet);
  auto orientation = ComponentOf<OrientationRelationComponent>(actor);
  auto transform = ComponentOf<TransformComponent>(actor);

  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    orientation->VUpdate(0.016f);
    ExpectFrame(*orientation);
    // The scale is 1 here, so the rows equal the axes.
    ExpectTransformFromAxes(*orientation, *transform, 1.0f, XMFLOAT3(2, 2, 2));
  }

  // Once it leaves the centre, up points away from it again.
  transform->SetPosition(XMFLOAT3(2.0f, 2.0f, 7.0f));
  orientation->VUpdate(0.016f);
  // The offset is now (0, 0, 5), so up is +Z.
  ExpectNear3(Xyz(*orientation->VGetUp()), 0.0f, 0.0f, 1.0f);
  ExpectFrame(*orientation);
}

TEST_F(OrientationTest, QuarterTurnJumpAroundTheCentreKeepsTheHeading) {
  Build(Transform(0, 0, 0), "planet");
  auto actor = Build(Transform(0, 10, 0) + kRelateToPlanet);
  auto orientation = ComponentOf<OrientationRelationComponent>(actor);
  orientation->VUpdate(0.016f);
  orientation->VUpdate(0.016f);
  const XMFLOAT4 at = *orientation->VGetAt();
  const XMFLOAT4 right = *orientation->VGetRight();

  // Jump to where the old right axis points: the new up lies along the old right.
  ComponentOf<TransformComponent>(actor)->SetPosition(XMFLOAT3(right.x * 10.0f, right.y * 10.0f, right.z * 10.0f));
  orientation->VUpdate(0.016f);

  ExpectFrame(*orientation);
  // The old at was perpendicular to the old right, which is now the new up. At therefore already
  // lies in the new plane and must come through unchanged.
  ExpectNear3(Xyz(*orientation->VGetAt()), at.x, at.y, at.z, 1e-4f);
}

TEST_F(OrientationTest, MissingRelatedActorOrTransformSkipsTheFrame) {
  // Names an actor that has no TransformComponent, for the second case.
  Build("<DropComponent/>", "placeless");
  struct Case {
    std::string components;
  };
  const std::string relateToPlaceless =
      "<OrientationRelationComponent><RelateTo>placeless</RelateTo></OrientationRelationComponent>";
  const Case cases[] = {
      {Transform(0, 10, 0) + "<OrientationRelationComponent/>"},  // "NoRelation" names nobody
      {Transform(0, 10, 0) + relateToPlaceless},                   // related actor without a transform
      {kRelateToPlanet},                                          // own actor without a transform
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.components);
    auto actor = Build(c.components);
    ASSERT_TRUE(actor);
    auto orientation = ComponentOf<OrientationRelationComponent>(actor);
    auto transform = ComponentOf<TransformComponent>(actor);
    const XMFLOAT4X4 axesBefore = orientation->VGetFloat4x4();
    // The third case has no transform, so only the axes can be compared there.
    const XMFLOAT4X4 transformBefore = transform ? *transform->GetTransform() : XMFLOAT4X4();
    orientation->VUpdate(0.016f);
    const XMFLOAT4X4 axesAfter = orientation->VGetFloat4x4();
    // A bitwise compare: a skipped frame must leave the axes untouched, not merely close.
    EXPECT_EQ(std::memcmp(&axesBefore, &axesAfter, sizeof axesBefore), 0);
    if (transform) {
      EXPECT_EQ(std::memcmp(&transformBefore, transform->GetTransform(), sizeof transformBefore), 0);
    }
  }
}

TEST_F(OrientationTest, RelatedActorCreatedLaterIsFoundThen) {
  auto actor = Build(Transform(10, 0, 0) + kRelateToPlanet);
  auto orientation = ComponentOf<OrientationRelationComponent>(actor);
  auto transform = ComponentOf<TransformComponent>(actor);
  orientation->VUpdate(0.016f);
  // Without the planet, the frame keeps its default +Y up, and the transform's up row keeps a y of
  // 1.
  ExpectNear3(Xyz(*orientation->VGetUp()), 0.0f, 1.0f, 0.0f);
  EXPECT_EQ(transform->GetTransform()->_22, 1.0f);

  // The related actor is looked up again on the next update, so a planet built now takes effect.
  Build(Transform(0, 0, 0), "planet");
  orientation->VUpdate(0.016f);
  // The offset from the planet at the origin is (10, 0, 0), so up and the transform's second row
  // become +X.
  ExpectNear3(Xyz(*orientation->VGetUp()), 1.0f, 0.0f, 0.0f);
  const XMFLOAT4X4& m = *transform->GetTransform();
  ExpectNear3(XMFLOAT3(m._21, m._22, m._23), 1.0f, 0.0f, 0.0f);
}

}  // namespace

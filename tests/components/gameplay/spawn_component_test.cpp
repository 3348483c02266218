/*
 * Checks SpawnComponent: how it reads SpawnRadius, and the points that GetSpawnPoint and
 * GetSpawnPoint4 give around the owner's position. Each point takes three values from a random
 * sequence; each value is shifted down by 0.5, doubled, and scaled by the radius. ExpectedPoint
 * replays that sequence so each point can be matched exactly. The checks show that each component
 * keeps its own sequence.
 */
#include "components/gameplay/spawn_component.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "actors/random_source.h"
#include "tests/components/gameplay_logic_fixture.h"

using namespace DirectX;

namespace {

using SpawnComponentTest = GameplayLogicTest;

std::string Spawn(const char* radius) {
  return "<SpawnComponent><SpawnRadius>" + std::string(radius) + "</SpawnRadius></SpawnComponent>";
}

// The point a generator seeded with 1 gives, as the n-th point (from 0), around `centre`.
XMFLOAT3 ExpectedPoint(int n, const XMFLOAT3& centre, float radius) {
  RandomSource source;
  float r[3] = {0, 0, 0};
  for (int i = 0; i <= n; ++i)
    for (float& value : r) value = (source.NextFloat() - 0.5f) * 2.0f;
  return XMFLOAT3(centre.x + r[0] * radius, centre.y + r[1] * radius, centre.z + r[2] * radius);
}

TEST(SpawnComponentReadTest, ReadsItsRadius) {
  struct Case {
    const char* children;
    float radius;
  };
  // No element keeps the default radius of 1, and so does a radius that is not a number.
  const Case cases[] = {{"", 1.0f}, {"<SpawnRadius>4.5</SpawnRadius>", 4.5f}, {"<SpawnRadius>wide</SpawnRadius>", 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.children);
    SpawnComponent component;
    TiXmlDocument document;
    document.Parse(("<SpawnComponent>" + std::string(c.children) + "</SpawnComponent>").c_str());
    EXPECT_TRUE(component.VReadXml(document.RootElement()));
    EXPECT_FLOAT_EQ(component.GetSpawnRadius(), c.radius);
  }
}

TEST_F(SpawnComponentTest, PointsFollowTheSeedOneSequenceAroundTheActor) {
  const XMFLOAT3 centre(10.0f, 20.0f, 30.0f);
  auto spawn = ComponentOf<SpawnComponent>(Build(Transform(10, 20, 30) + Spawn("2")));
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    const XMFLOAT3 expected = ExpectedPoint(n, centre, 2.0f);
    const XMFLOAT4 point = spawn->GetSpawnPoint4();
    EXPECT_FLOAT_EQ(point.x, expected.x);
    EXPECT_FLOAT_EQ(point.y, expected.y);
    EXPECT_FLOAT_EQ(point.z, expected.z);
    // The four-component form is a point, so w is 1.
    EXPECT_EQ(point.w, 1.0f);
    // Inside the cube of half-edge 2.
    EXPECT_LE(std::fabs(point.x - centre.x), 2.0f);
    EXPECT_LE(std::fabs(point.y - centre.y), 2.0f);
    EXPECT_LE(std::fabs(point.z - centre.z), 2.0f);
  }
}

TEST_F(SpawnComponentTest, TwoAreasGiveTheSameOffsets) {
  auto first = ComponentOf<SpawnComponent>(Build(Transform(0, 0, 0) + Spawn("3")));
  auto second = ComponentOf<SpawnComponent>(Build(Transform(100, 0, 0) + Spawn("3")));
  // The calls alternate between the two components, yet the offsets match, so each component keeps
  // its own sequence instead of sharing draws.
  for (int n = 0; n < 3; ++n) {
    const XMFLOAT3 a = first->GetSpawnPoint();
    const XMFLOAT3 b = second->GetSpawnPoint();
    EXPECT_FLOAT_EQ(a.x + 100.0f, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(a.z, b.z);
  }
}

TEST_F(SpawnComponentTest, RadiusZeroGivesTheActorsPosition) {
  auto spawn = ComponentOf<SpawnComponent>(Build(Transform(-1.5f, 2, 7) + Spawn("0")));
  for (int n = 0; n < 3; ++n) {
    const XMFLOAT3 point = spawn->GetSpawnPoint();
    // Exact compares: every offset is multiplied by 0, so only the position is left.
    EXPECT_EQ(point.x, -1.5f);
    EXPECT_EQ(point.y, 2.0f);
    EXPECT_EQ(point.z, 7.0f);
  }
}

TEST_F(SpawnComponentTest, AreaWithoutTransformSpreadsAroundTheOrigin) {
  // There is no TransformComponent, so the points are placed around the origin.
  auto spawn = ComponentOf<SpawnComponent>(Build(Spawn("2")));
  const XMFLOAT3 expected = ExpectedPoint(0, XMFLOAT3(0, 0, 0), 2.0f);
  const XMFLOAT3 point = spawn->GetSpawnPoint();
  EXPECT_FLOAT_EQ(point.x, expected.x);
  EXPECT_FLOAT_EQ(point.y, expected.y);
  EXPECT_FLOAT_EQ(point.z, expected.z);
}

}  // namespace

/*
 * Tests that a spawn relation component moves its actor to a random point around the actor named
 * in RelateTo, taken from that actor's SpawnComponent. Actors are built through the gameplay
 * fixture, whose logic source is seeded with 1. The queued placement processes then run once with
 * RunProcesses. Expected points are redrawn from a fresh RandomSource in the same order, and each
 * draw f becomes an offset (f - 0.5) * 2 * radius. Respawn places immediately, wakes a sleeping
 * particle and keeps its velocity. A missing, bare or placeless spawn actor leaves everything
 * where it was.
 */
#include "components/gameplay/spawn_relation_component.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "actors/random_source.h"
#include "components/gameplay/spawn_component.h"
#include "tests/components/gameplay_logic_fixture.h"

using namespace DirectX;

namespace {

using SpawnRelationTest = GameplayLogicTest;

// The radius is passed as raw text, so "0" and "2" reach the reader exactly as written.
std::string Spawn(const char* radius) {
  return "<SpawnComponent><SpawnRadius>" + std::string(radius) + "</SpawnRadius></SpawnComponent>";
}
// The name must match the one given to Build for the spawn actor; an unmatched name is one of the
// cases that leaves the actor unmoved.
std::string RelateTo(const std::string& name) {
  return "<SpawnRelationComponent><RelateTo>" + name + "</RelateTo></SpawnRelationComponent>";
}
// Starts the particle asleep, which the drop test asserts before any placement happens.
const std::string kSleepingParticle = "<ParticleComponent><IsSleep>TRUE</IsSleep></ParticleComponent>";

// Where an actor is: its particle's position when it has one, else its transform's.
XMFLOAT3 PlaceOf(const std::shared_ptr<Actor>& actor) {
  if (auto particle = GameplayLogicTest::ComponentOf<ParticleComponent>(actor))
    return particle->VGetParticle()->GetPosition();
  return GameplayLogicTest::PositionOf(actor);
}

TEST(SpawnRelationReadTest, RelatesToNoRelationByDefault) {
  struct Case {
    const char* children;
    const char* relateTo;
  };
  // An empty RelateTo element reads as "NoRelation" just like a missing one, and the read succeeds
  // in all three cases.
  const Case cases[] = {{"", "NoRelation"}, {"<RelateTo>nest</RelateTo>", "nest"}, {"<RelateTo/>", "NoRelation"}};
  for (const Case& c : cases) {
    SpawnRelationComponent component;
    TiXmlDocument document;
    document.Parse(("<SpawnRelationComponent>" + std::string(c.children) + "</SpawnRelationComponent>").c_str());
    EXPECT_TRUE(component.VReadXml(document.RootElement()));
    EXPECT_EQ(component.GetRelateTo(), c.relateTo);
  }
}

TEST_F(SpawnRelationTest, PlacementsFollowTheSeedInAFixedOrder) {
  // Two spawn areas, each with three actors built after it: a particle, a
  // transform-only actor, a particle. Every area's generator starts from seed 1
  // and the processes run in a fixed order, so both layouts are the same.
  const XMFLOAT3 centres[2] = {{10.0f, 0.0f, 0.0f}, {-40.0f, 5.0f, 3.0f}};
  std::vector<std::shared_ptr<Actor>> placed[2];
  for (int area = 0; area < 2; ++area) {
    const std::string name = "nest" + std::to_string(area);
    // Each area gets its own name, "nest0" or "nest1", so the three actors built after it relate
    // only to that area.
    Build(Transform(centres[area].x, centres[area].y, centres[area].z) + Spawn("2"), name);
    placed[area].push_back(Build(Transform(0, 0, 0) + "<ParticleComponent/>" + RelateTo(name)));
    placed[area].push_back(Build(Transform(0, 0, 0) + RelateTo(name)));
    placed[area].push_back(Build(Transform(0, 0, 0) + "<ParticleComponent/>" + RelateTo(name)));
  }
  // Nothing moves before the logic runs its processes.
  ExpectNear3(PlaceOf(placed[0][0]), 0.0f, 0.0f, 0.0f);

  // One call runs every queued placement for both areas, with no physics step that could move a
  // particle afterwards.
  RunProcesses();

  for (int area = 0; area < 2; ++area) {
    SCOPED_TRACE(area);
    // The runner starts the latest process first: the last actor built takes the first point.
    RandomSource source;
    for (int i = 2; i >= 0; --i) {
      // Three draws per actor, in x, y, z order. With radius 2, a draw of 0.75 gives r = 0.5 and
      // an offset of 1 unit.
      const float rx = (source.NextFloat() - 0.5f) * 2.0f;
      const float ry = (source.NextFloat() - 0.5f) * 2.0f;
      const float rz = (source.NextFloat() - 0.5f) * 2.0f;
      const XMFLOAT3 place = PlaceOf(placed[area][i]);
      EXPECT_FLOAT_EQ(place.x, centres[area].x + rx * 2.0f) << "actor " << i;
      EXPECT_FLOAT_EQ(place.y, centres[area].y + ry * 2.0f) << "actor " << i;
      EXPECT_FLOAT_EQ(place.z, centres[area].z + rz * 2.0f) << "actor " << i;
    }
  }
}

TEST_F(SpawnRelationTest, RadiusZeroPlacesAtTheSpawnActor) {
  // A radius of 0 makes every offset zero whatever is drawn, so both actors land exactly on (4,
  // -3, 8).
  Build(Transform(4, -3, 8) + Spawn("0"), "nest");
  auto withParticle = Build(Transform(0, 0, 0) + "<ParticleComponent/>" + RelateTo("nest"));
  auto withTransform = Build(Transform(0, 0, 0) + RelateTo("nest"));
  RunProcesses();
  ExpectNear3(PlaceOf(withParticle), 4.0f, -3.0f, 8.0f, 0.0f);
  ExpectNear3(PlaceOf(withTransform), 4.0f, -3.0f, 8.0f, 0.0f);
}

TEST_F(SpawnRelationTest, SleepingDropStaysAsleepAfterPlacementAndWakesOnRespawn) {
  Build(Transform(0, 50, 0) + Spawn("1"), "nest");
  auto drop = Build(Transform(0, 0, 0) + kSleepingParticle + "<DropComponent/>" + RelateTo("nest"));
  Particle* particle = ParticleOf(drop);
  ASSERT_FALSE(particle->IsAwake());

  RunProcesses();
  // Radius 1 around y = 50 keeps y at 49 or above; 48.9 leaves room for rounding.
  EXPECT_GT(particle->GetPosition().y, 48.9f);
  // Placement by the process moves the particle without waking it.
  EXPECT_FALSE(particle->IsAwake());

  const XMFLOAT3 first = particle->GetPosition();
  ComponentOf<SpawnRelationComponent>(drop)->Respawn();
  EXPECT_TRUE(particle->IsAwake());
  EXPECT_GT(particle->GetPosition().y, 48.9f);
  // A new x shows that Respawn draws a fresh point rather than reusing the first.
  EXPECT_NE(particle->GetPosition().x, first.x);
}

TEST_F(SpawnRelationTest, RespawnKeepsTheVelocityAndMovesATransformOnlyActor) {
  Build(Transform(0, 50, 0) + Spawn("0"), "nest");
  auto moving = Build(Transform(0, 0, 0) + "<ParticleComponent><Velocity x=\"1\" y=\"2\" z=\"3\"/></ParticleComponent>" +
                      RelateTo("nest"));
  auto still = Build(Transform(0, 0, 0) + RelateTo("nest"));

  // No RunProcesses here: Respawn moves the actor on its own, for a particle and for a
  // transform-only actor alike.
  ComponentOf<SpawnRelationComponent>(moving)->Respawn();
  ComponentOf<SpawnRelationComponent>(still)->Respawn();

  ExpectNear3(ParticleOf(moving)->GetPosition(), 0.0f, 50.0f, 0.0f);
  ExpectNear3(ParticleOf(moving)->GetVelocity(), 1.0f, 2.0f, 3.0f);
  ExpectNear3(PositionOf(still), 0.0f, 50.0f, 0.0f);
}

TEST_F(SpawnRelationTest, WithoutAUsableSpawnAreaTheActorStaysWhereItIs) {
  Build(Transform(9, 9, 9), "bare");                 // no spawn component
  Build(Spawn("0"), "placeless");                    // a spawn area without a transform
  const std::string cases[] = {
      "<SpawnRelationComponent/>",                   // relates to "NoRelation": nobody
      RelateTo("missing"), RelateTo("bare"), RelateTo("placeless")};
  for (const std::string& relation : cases) {
    SCOPED_TRACE(relation);
    auto withParticle = Build(Transform(1, 2, 3) + "<ParticleComponent/>" + relation);
    auto withTransform = Build(Transform(1, 2, 3) + relation);
    // Both routes are tried, the queued process and an explicit Respawn, and neither may move
    // either actor.
    RunProcesses();
    ComponentOf<SpawnRelationComponent>(withParticle)->Respawn();
    ComponentOf<SpawnRelationComponent>(withTransform)->Respawn();
    ExpectNear3(PlaceOf(withParticle), 1.0f, 2.0f, 3.0f, 0.0f);
    ExpectNear3(PlaceOf(withTransform), 1.0f, 2.0f, 3.0f, 0.0f);
  }
}

TEST_F(SpawnRelationTest, ActorDestroyedBeforeItsPlacementIsSkipped) {
  auto nest = Build(Transform(0, 0, 0) + Spawn("2"), "nest");
  // One destroyed actor is gone altogether; the other is still held by someone
  // after the logic took it apart and released its components.
  auto gone = Build(Transform(0, 0, 0) + "<ParticleComponent/>" + RelateTo("nest"));
  auto held = Build(Transform(0, 0, 0) + "<ParticleComponent/>" + RelateTo("nest"));
  // Both actors are destroyed before their queued placements run.
  logic->VDestroyActor(gone->GetId());
  logic->VDestroyActor(held->GetId());
  gone.reset();

  RunProcesses();

  // The held actor survives only as an empty shell whose components were released.
  EXPECT_TRUE(held->GetComponents().empty());
  // Neither drew a point: the next one asked for is still the first.
  RandomSource source;
  XMFLOAT3 first;
  first.x = (source.NextFloat() - 0.5f) * 2.0f * 2.0f;
  first.y = (source.NextFloat() - 0.5f) * 2.0f * 2.0f;
  first.z = (source.NextFloat() - 0.5f) * 2.0f * 2.0f;
  // GetSpawnPoint draws the next point. Matching the first draw of a fresh source proves that
  // neither skipped placement consumed one.
  const XMFLOAT3 next = ComponentOf<SpawnComponent>(nest)->GetSpawnPoint();
  EXPECT_FLOAT_EQ(next.x, first.x);
  EXPECT_FLOAT_EQ(next.y, first.y);
  EXPECT_FLOAT_EQ(next.z, first.z);
}

}  // namespace

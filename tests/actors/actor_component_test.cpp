/*
 * Tests the component type id derived from a name: it must match fixed values, equal the id
 * TransformComponent reports for itself and differ across every listed component name; the last
 * test checks that a component has no owner until SetOwner gives it one.
 */
#include "actors/actor_component.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "actors/actor.h"
#include "actors/transform_component.h"
#include "tests/actors/test_components.h"

namespace {

struct KnownId {
  const char* name;
  ComponentTypeId id;
};

// Published FNV-1a 64 test vectors, cut to their low 32 bits: "" is the bare offset
// basis 0xcbf29ce484222325, "a" hashes to 0xaf63dc4c8601ec8c, "foobar" to 0x85944171f73967e8.
TEST(ActorComponentTest, IdIsTheLowHalfOfFnv1a64) {
  // Each case pairs a name with the id it must produce; the last value is the one the
  // TransformComponent test below expects.
  const KnownId cases[] = {
      {"", 0x84222325u},
      {"a", 0x8601ec8cu},
      {"foobar", 0xf73967e8u},
      {"TransformComponent", 0xf3786796u},
  };
  // The streamed name, in quotes, shows which case failed.
  for (const auto& c : cases) EXPECT_EQ(ActorComponent::ComponentIdFromName(c.name), c.id) << '"' << c.name << '"';
}

TEST(ActorComponentTest, TransformComponentFilesItselfUnderTheIdOfItsName) {
  TransformComponent transform;
  // Name and id are checked apart, so a wrong name and a wrong hash fail separately.
  EXPECT_EQ(transform.VGetComponentName(), "TransformComponent");
  EXPECT_EQ(transform.VGetComponentId(), 0xf3786796u);
}

TEST(ActorComponentTest, TheTwentyOneComponentNamesHaveDistinctIds) {
  const char* names[] = {"TransformComponent",
                         "PhysicsComponent",
                         "LightRenderComponent",
                         "MeshComponent",
                         "MeshRenderComponent",
                         "ParticleComponent",
                         "ParticleContactGeneratorComponent",
                         "ParticleForceGeneratorComponent",
                         "SmokeComponent",
                         "MeshRenderLightComponent",
                         "OrientationRelationComponent",
                         "PersTextureAnimStateComponent",
                         "SpawnComponent",
                         "SpawnRelationComponent",
                         "EnemyComponent",
                         "CharacterStatsComponent",
                         "StatsRenderComponent",
                         "SkyRenderComponent",
                         "TimeOutParticleComponent",
                         "MemoComponent",
                         "DropComponent"};
  // A set keeps one entry per distinct id, so its size equals the name count only when no two
  // names collide.
  std::set<ComponentTypeId> ids;
  for (const char* name : names) ids.insert(ActorComponent::ComponentIdFromName(name));
  EXPECT_EQ(ids.size(), std::size(names));
}

TEST(ActorComponentTest, OwnerIsEmptyUntilSetAndThenNamesTheActor) {
  TestComponent<0> component;
  EXPECT_FALSE(component.GetOwner());
  EXPECT_EQ(component.GetOwnerId(), 0u);

  // After SetOwner, GetOwner returns the same shared actor and GetOwnerId its id, 42 here.
  auto actor = std::make_shared<Actor>(42);
  component.SetOwner(actor);
  EXPECT_EQ(component.GetOwner(), actor);
  EXPECT_EQ(component.GetOwnerId(), 42u);
}

}  // namespace

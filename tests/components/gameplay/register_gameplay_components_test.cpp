#include "components/gameplay/register_gameplay_components.h"

#include <gtest/gtest.h>

#include "components/gameplay/character_stats_component.h"
#include "components/gameplay/drop_component.h"
#include "components/gameplay/enemy_component.h"
#include "components/gameplay/orientation_relation_component.h"
#include "components/gameplay/pers_texture_anim_state_component.h"
#include "components/gameplay/spawn_component.h"
#include "components/gameplay/spawn_relation_component.h"
#include "components/gameplay/time_out_particle_component.h"
#include "tests/components/gameplay_logic_fixture.h"

namespace {

using RegisterGameplayComponentsTest = GameplayLogicTest;

TEST_F(RegisterGameplayComponentsTest, ActorFilesCanNameEveryGameplayComponent) {
  auto actor = Build(Transform(0, 0, 0) +
                     "<OrientationRelationComponent/><CharacterStatsComponent><Health>4</Health>"
                     "</CharacterStatsComponent><EnemyComponent><EnemyTarget>pers</EnemyTarget></EnemyComponent>"
                     "<SpawnComponent/><SpawnRelationComponent/><DropComponent><DropType>Gold</DropType>"
                     "</DropComponent><PersTextureAnimStateComponent/><TimeOutParticleComponent/>",
                     "everything");
  ASSERT_TRUE(actor);
  EXPECT_TRUE(ComponentOf<OrientationRelationComponent>(actor));
  ASSERT_TRUE(ComponentOf<CharacterStatsComponent>(actor));
  EXPECT_EQ(ComponentOf<CharacterStatsComponent>(actor)->GetHealth(), 4);
  ASSERT_TRUE(ComponentOf<EnemyComponent>(actor));
  EXPECT_EQ(ComponentOf<EnemyComponent>(actor)->GetEnemyTarget(), "pers");
  EXPECT_TRUE(ComponentOf<SpawnComponent>(actor));
  EXPECT_TRUE(ComponentOf<SpawnRelationComponent>(actor));
  ASSERT_TRUE(ComponentOf<DropComponent>(actor));
  EXPECT_EQ(ComponentOf<DropComponent>(actor)->GetDropType(), "Gold");
  EXPECT_TRUE(ComponentOf<PersTextureAnimStateComponent>(actor));
  EXPECT_TRUE(ComponentOf<TimeOutParticleComponent>(actor));
  EXPECT_EQ(actor->GetComponents().size(), 9u);

  // The logic indexes enemies by their component, as the danger test expects.
  EXPECT_TRUE(logic->VHasActorsWithComponent(ActorComponent::ComponentIdFromName("EnemyComponent")));

  // A whole frame of the running level with every component on one actor.
  logic->VSetLogicState(LogicState_Running);
  logic->VUpdate(engine.GetTimer().GetTotalSeconds(), 0.016f);
}

TEST(DropComponentReadTest, KeepsItsTypeBasicUnlessNamed) {
  DropComponent component;
  TiXmlElement element("DropComponent");
  EXPECT_TRUE(component.VReadXml(&element));
  EXPECT_EQ(component.GetDropType(), "Basic");
  EXPECT_EQ(component.VGetComponentName(), "DropComponent");
}

}  // namespace

/*
 * Checks two things about the gameplay components. First, reading a bad number reports a content
 * notice naming the file, the element and the value. Second, registering the components lets one
 * actor file name all of them. The notice tests read each component alone through SaidReading and
 * compare the exact text said. The registration test builds a full actor in the gameplay logic and
 * runs one frame of the level. DropComponent's default type is checked on its own at the end.
 */
#include "components/gameplay/register_gameplay_components.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/gameplay/character_stats_component.h"
#include "components/gameplay/drop_component.h"
#include "components/gameplay/enemy_component.h"
#include "components/gameplay/orientation_relation_component.h"
#include "components/gameplay/pers_texture_anim_state_component.h"
#include "components/gameplay/spawn_component.h"
#include "components/gameplay/spawn_relation_component.h"
#include "components/gameplay/time_out_particle_component.h"
#include "tests/components/gameplay_logic_fixture.h"
#include "tests/engine/fresh_content_notices.h"

namespace {

using RegisterGameplayComponentsTest = GameplayLogicTest;

// Provides SaidReading and ForgetContentNotices. The notice tests use them to read one component
// and collect only what that read said.
class GameplayReaderNoticeTest : public FreshContentNotices<> {};

// A number that is not finite or leaves nothing to draw is said once with the
// file, the element and the value, and what was kept or used instead.
TEST_F(GameplayReaderNoticeTest, NumbersThatMakeNoPictureAreSaidWithTheFile) {
  // Every notice begins with the quoted file name and a colon.
  const std::string file = "\"data/actors/a.xml\": ";
  struct Case {
    std::function<std::string()> read;
    std::string said;
  };
  // Non-finite values keep the default and say so. An AtlasWidth below 1 is the one case here
  // where a replacement value, 1, is used instead.
  const Case cases[] = {
      {[] { return SaidReading<SpawnComponent>("<S><SpawnRadius>NaN</SpawnRadius></S>"); },
       file + "<SpawnRadius> \"NaN\" is not a finite number; it stays 1\n"},
      {[] { return SaidReading<TimeOutParticleComponent>("<T><SleepUntil>inf</SleepUntil></T>"); },
       file + "<SleepUntil> \"inf\" is not a finite number; it stays 0\n"},
      {[] { return SaidReading<CharacterStatsComponent>("<C><DangerRadius>nan</DangerRadius></C>"); },
       file + "<DangerRadius> \"nan\" is not a finite number; it stays 1\n"},
      {[] { return SaidReading<PersTextureAnimStateComponent>("<P><AtlasWidth>0</AtlasWidth></P>"); },
       file + "<AtlasWidth> \"0\" is below 1; 1 is used\n"},
      {[] {
         return SaidReading<PersTextureAnimStateComponent>(
             "<P><AtlasWidth>4</AtlasWidth><WalkLeft From=\"0\" To=\"3\" FrameTime=\"nan\"/></P>");
       },
       file + "<WalkLeft> FrameTime=\"nan\" is not a finite number; it stays 0.016\n"},
      // What is usable says nothing.
      {[] { return SaidReading<SpawnComponent>("<S><SpawnRadius>0.7</SpawnRadius></S>"); }, ""},
  };
  for (const Case& c : cases) {
    // Clears notices from earlier cases, so each comparison sees one read only.
    ForgetContentNotices();
    EXPECT_EQ(c.read(), c.said);
  }
}

// A finite number outside what the setting means is said with the value, the
// element and what was used; every such value of an element is said, not only
// the first. The values are kept: the game goes on with them as it always has.
TEST_F(GameplayReaderNoticeTest, NumbersOutsideTheirSenseAreSaidWithWhatIsUsed) {
  const std::string file = "\"data/actors/a.xml\": ";
  const std::string atlas = "<AtlasWidth>4</AtlasWidth><AtlasHeight>4</AtlasHeight>";
  struct Case {
    std::string xml;
    std::function<std::string(const std::string&)> read;
    std::string said;
  };
  const auto stats = [](const std::string& xml) { return SaidReading<CharacterStatsComponent>(xml); };
  const auto anim = [](const std::string& xml) { return SaidReading<PersTextureAnimStateComponent>(xml); };
  // An atlas of 4 by 4 has 16 cells, numbered 0 to 15, so From 16 and To -1 are both outside it.
  // The three bad attributes of one element each get their own line, in attribute order. Health
  // and TotalHealth both at or below 0 give two lines.
  const Case cases[] = {
      {"<C><Health>0</Health><TotalHealth>5</TotalHealth></C>", stats,
       file + "<Health> \"0\" is not above 0; it is kept, and the character starts without health\n"},
      {"<C><Health>-3</Health><TotalHealth>-1</TotalHealth></C>", stats,
       file + "<Health> \"-3\" is not above 0; it is kept, and the character starts without health\n" + file +
           "<TotalHealth> \"-1\" is not above 0; it is kept, and a row of hearts is as long as the health\n"},
      {"<P>" + atlas + "<WalkLeft From=\"16\" To=\"-1\" FrameTime=\"0\"/></P>", anim,
       file + "<WalkLeft> From=\"16\" is outside the atlas's 16 cells (0 to 15); it is kept, and the picture wraps "
              "round to a cell inside\n" +
           file +
           "<WalkLeft> To=\"-1\" is outside the atlas's 16 cells (0 to 15); it is kept, and the picture wraps round "
           "to a cell inside\n" +
           file + "<WalkLeft> FrameTime=\"0\" is not above 0; it is kept, and the animation holds its first frame\n"},
      {"<P>" + atlas + "<IdleToward From=\"8\" To=\"11\" FrameTime=\"-0.5\"/></P>", anim,
       file + "<IdleToward> FrameTime=\"-0.5\" is not above 0; it is kept, and the animation holds its first "
              "frame\n"},
      // What is usable says nothing.
      {"<C><Health>1</Health><TotalHealth>1</TotalHealth></C>", stats, ""},
      {"<P>" + atlas + "<WalkLeft From=\"0\" To=\"15\" FrameTime=\"0.1\"/></P>", anim, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    ForgetContentNotices();
    EXPECT_EQ(c.read(c.xml), c.said);
  }
}

TEST_F(RegisterGameplayComponentsTest, ActorFilesCanNameEveryGameplayComponent) {
  // One transform plus eight gameplay components, which is where the count of 9 below comes from.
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
  // No check follows: the frame only has to run with every component on one actor.
  logic->VUpdate(engine.GetTimer().GetTotalSeconds(), 0.016f);
}

TEST(DropComponentReadTest, KeepsItsTypeBasicUnlessNamed) {
  DropComponent component;
  TiXmlElement element("DropComponent");
  // A bare element leaves the type at "Basic" and still reads successfully.
  EXPECT_TRUE(component.VReadXml(&element));
  EXPECT_EQ(component.GetDropType(), "Basic");
  EXPECT_EQ(component.VGetComponentName(), "DropComponent");
}

}  // namespace

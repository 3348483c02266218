#include "components/gameplay/gameplay_lookup.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/components/gameplay_logic_fixture.h"

namespace {

using NamedActorTest = GameplayLogicTest;

std::string Entry(const std::string& file, const std::string& name, const std::string& overrides = "") {
  return "<Actor resource=\"" + file + "\" name=\"" + name + "\">" + overrides + "</Actor>";
}

// Once the level is built, a name of another actor that a component's settings
// give is matched against the level's actors: one that finds none, or finds the
// actor itself where that makes no sense, is said once with where it was
// written; what the component then does is unchanged.
TEST_F(NamedActorTest, ANameThatFindsNoActorOrTheActorItselfIsSaidOnceTheLevelIsBuilt) {
  struct Case {
    const char* name;
    std::string components;  // the actor file's
    std::string overrides;   // the level entry's
    std::string actor;       // the entry's name
    bool saidInLevel;        // whether the name was written in the level or the actor file
    std::string said;        // after where
  };
  const std::string target = "<EnemyComponent><EnemyTarget>";
  const Case cases[] = {
      {"an enemy hunting nobody", target + "nobody1</EnemyTarget></EnemyComponent>", "", "wolf1", false,
       ": <EnemyTarget> \"nobody1\" names no actor of the level; kept: the enemy is pushed toward nobody until an "
       "actor of that name is built\n"},
      {"an enemy hunting itself", "<EnemyComponent/>", target + "wolf2</EnemyTarget></EnemyComponent>", "wolf2", true,
       ": <EnemyTarget> \"wolf2\" names its own actor; kept: the enemy is pushed toward nobody\n"},
      {"a spawn relation to nobody", "<SpawnRelationComponent><RelateTo>den3</RelateTo></SpawnRelationComponent>", "",
       "gem3", false,
       ": <RelateTo> \"den3\" names no actor of the level; kept: the actor is neither placed in a spawn area nor sent "
       "back to one until an actor of that name is built\n"},
      {"a spawn relation to itself", "<SpawnComponent/>",
       "<SpawnRelationComponent><RelateTo>field4</RelateTo></SpawnRelationComponent>", "field4", true,
       ": <RelateTo> \"field4\" names its own actor; kept: the actor spawns around itself\n"},
      {"an orientation relation to nobody",
       "<OrientationRelationComponent><RelateTo>planet5</RelateTo></OrientationRelationComponent>", "", "boar5",
       false,
       ": <RelateTo> \"planet5\" names no actor of the level; kept: the actor keeps its axes until an actor of that "
       "name is built\n"},
      {"an orientation relation to itself", "<OrientationRelationComponent/>",
       "<OrientationRelationComponent><RelateTo>boar6</RelateTo></OrientationRelationComponent>", "boar6", true,
       ": <RelateTo> \"boar6\" names its own actor; kept: from its own centre the actor finds no way up, and keeps "
       "its axes\n"},
      {"a memo's condition on nobody", "<MemoComponent><Condition>win</Condition><Target>pers7</Target></MemoComponent>",
       "", "memo7", false,
       ": <Target> \"pers7\" names no actor of the level; kept: the memo's condition is not met until an actor of "
       "that name is built\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = WriteActor(Transform(0, 0, 0) + c.components);
    const std::string level = WriteLevel(Entry(file, c.actor, c.overrides));
    const std::string where = c.saidInLevel ? "\"" + level + "\", actor \"" + c.actor + "\"" : "\"" + file + "\"";
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(logic->VLoadLevel(level.c_str()));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), where + c.said);
  }
}

// Names that find another actor of the level, defaults the content never gave,
// and a memo's target that no condition asks about say nothing.
TEST_F(NamedActorTest, NamesThatFindAnotherActorAndUnwrittenDefaultsSayNothing) {
  const std::string pers = WriteActor(Transform(0, 0, 0) + "<CharacterStatsComponent/>");
  const std::string den = WriteActor(Transform(1, 0, 0) + "<SpawnComponent/>");
  const std::string wolf = WriteActor(
      Transform(2, 0, 0) +
      "<EnemyComponent><EnemyTarget>pers</EnemyTarget></EnemyComponent>"
      "<SpawnRelationComponent><RelateTo>den</RelateTo></SpawnRelationComponent>"
      "<OrientationRelationComponent><RelateTo>pers</RelateTo></OrientationRelationComponent>");
  const std::string quiet = WriteActor(Transform(3, 0, 0) +
                                       "<EnemyComponent/><SpawnRelationComponent/><OrientationRelationComponent/>"
                                       "<MemoComponent><Target>nobody</Target></MemoComponent>");
  const std::string memo =
      WriteActor(Transform(4, 0, 0) + "<MemoComponent><Condition>lose</Condition><Target>pers</Target></MemoComponent>");
  const std::string level = WriteLevel(Entry(pers, "pers") + Entry(den, "den") + Entry(wolf, "wolf") +
                                       Entry(quiet, "quiet") + Entry(memo, "memo"));
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(logic->VLoadLevel(level.c_str()));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace

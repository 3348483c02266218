/*
 * Tests how the character-stats component reads its element, changes its health and drop counts,
 * and sets its danger flag. Read builds a component straight from an element, with no logic
 * involved. The fixture tests instead build actors through the gameplay logic, set its state and
 * call VUpdate by hand, so danger is recomputed only when a test asks for it. The danger cases
 * place an enemy and that enemy's named target, and check the flag against the distance between
 * those two actors.
 */
#include "components/gameplay/character_stats_component.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <climits>
#include <memory>
#include <string>

#include "tests/components/gameplay_logic_fixture.h"

namespace {

using CharacterStatsTest = GameplayLogicTest;

// Wraps the given children in a CharacterStatsComponent element and fails the current test if
// reading returns false; empty children give the component's defaults.
std::unique_ptr<CharacterStatsComponent> Read(const std::string& children) {
  auto component = std::make_unique<CharacterStatsComponent>();
  TiXmlDocument document;
  document.Parse(("<CharacterStatsComponent>" + children + "</CharacterStatsComponent>").c_str());
  EXPECT_TRUE(component->VReadXml(document.RootElement()));
  return component;
}

std::string Enemy(const std::string& target) {
  return "<EnemyComponent><EnemyTarget>" + target + "</EnemyTarget></EnemyComponent>";
}

TEST(CharacterStatsReadTest, ReadsItsElement) {
  struct Case {
    const char* children;
    int health;
    int totalHealth;
    bool danger;
  };
  // Defaults are health 1, total health 1 and no danger. A leading number counts even with text
  // after it, so "-2 hearts" gives -2. A Danger value is true only for a case-insensitive "true"
  // or for "1".
  const Case cases[] = {
      {"", 1, 1, false},
      {"<Health>3</Health><TotalHealth>5</TotalHealth>", 3, 5, false},
      {"<Health>-2 hearts</Health>", -2, 1, false},
      // Text without a number keeps the value.
      {"<Health>lots</Health><TotalHealth/>", 1, 1, false},
      {"<Danger>tRuE</Danger>", 1, 1, true},
      {"<Danger>1</Danger>", 1, 1, true},
      {"<Danger>no</Danger>", 1, 1, false},
      {"<Danger/>", 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.children);
    const auto component = Read(c.children);
    EXPECT_EQ(component->GetHealth(), c.health);
    EXPECT_EQ(component->GetTotalHealth(), c.totalHealth);
    EXPECT_EQ(component->GetDanger(), c.danger);
    // Drops are never read from the element, so they are 0 in every case.
    EXPECT_EQ(component->GetDrops(), 0);
  }
}

TEST(CharacterStatsReadTest, AddingChangesTheCountsWithoutClampingThemToTheGame) {
  struct Case {
    int start;
    int delta;
    int expected;
  };
  // Nothing clamps to zero or to the heart count; only the int range holds.
  const Case cases[] = {{0, -1, -1}, {1, 2, 3}, {-5, -5, -10}, {INT_MAX, 1, INT_MAX}, {INT_MIN, -1, INT_MIN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    const auto component = Read("<Health>" + std::to_string(c.start) + "</Health>");
    // INT_MAX plus 1 stays INT_MAX and INT_MIN minus 1 stays INT_MIN. The sum saturates instead of
    // wrapping, and AddHealth returns the stored value.
    EXPECT_EQ(component->AddHealth(c.delta), c.expected);
    EXPECT_EQ(component->GetHealth(), c.expected);
  }
  // A default-built component starts at health 1 and 0 drops. Health goes from 1 to 0 to -1, and
  // drops go from 0 to 1 to 3 to -1, with no floor at zero.
  CharacterStatsComponent component;
  EXPECT_EQ(component.AddHealth(-1), 0);
  EXPECT_EQ(component.AddHealth(-1), -1);
  EXPECT_EQ(component.AddDrops(1), 1);
  EXPECT_EQ(component.AddDrops(2), 3);
  EXPECT_EQ(component.AddDrops(-4), -1);
  EXPECT_EQ(component.GetDrops(), -1);
}

TEST_F(CharacterStatsTest, DangerRadiusIsInclusive) {
  struct Case {
    float enemyX;
    float targetY;
    const char* radius;
    bool danger;
  };
  // The distance measured is from the enemy to its own target, not to the stats actor. In the
  // first case the enemy at the origin and the target at (3, 4, 0) are 5 apart, which a radius of
  // 5 still covers.
  const Case cases[] = {
      {0.0f, 4.0f, "5", true},       // 3-4-5: exactly at the radius
      {0.0f, 4.001f, "5", false},    // a little beyond
      {0.0f, 4.0f, "4.99", false},   // the radius a little short
      {3.0f, 0.0f, "0", true},       // on the target with radius 0
      {3.0f, 0.0f, "-1", false},     // a negative radius never holds
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    // Each round's target gets its own name, so the enemy built in this round can only match this
    // round's target.
    const std::string target = "target" + std::to_string(round++);
    // Danger starts false, so a true result can only come from the update.
    auto stats = Build(Transform(0, 0, 0) + "<CharacterStatsComponent><Danger>false</Danger><DangerRadius>" +
                       c.radius + "</DangerRadius></CharacterStatsComponent>");
    auto targetActor = Build(Transform(3, c.targetY, 0), target);
    auto enemy = Build(Transform(c.enemyX, 0, 0) + Enemy(target));
    ASSERT_TRUE(stats && targetActor && enemy);
    // Danger is recomputed only while the logic runs, so the state is set before the update.
    logic->VSetLogicState(LogicState_Running);

    auto component = ComponentOf<CharacterStatsComponent>(stats);
    component->VUpdate(0.016f);
    EXPECT_EQ(component->GetDanger(), c.danger);

    // Removes this round's three actors, so the next round's update sees only its own enemy.
    for (const auto& actor : {stats, targetActor, enemy}) logic->VDestroyActor(actor->GetId());
  }
}

TEST_F(CharacterStatsTest, FlagIsFrozenOutsideTheRunningLevel) {
  auto pers = Build(Transform(0, 0, 0) + "<CharacterStatsComponent><Danger>TRUE</Danger></CharacterStatsComponent>",
                    "pers");
  auto enemy = Build(Transform(50, 0, 0) + Enemy("pers"));
  auto stats = ComponentOf<CharacterStatsComponent>(pers);

  // The enemy is 50 units from its target. An update in either non-running state keeps the flag
  // true as it was read; once the logic runs, the same update clears it, so the default radius is
  // below 50.
  for (const int state : {LogicState_Starting, LogicState_LoadingGame}) {
    logic->VSetLogicState(state);
    stats->VUpdate(0.016f);
    EXPECT_TRUE(stats->GetDanger()) << "state " << state;
  }
  logic->VSetLogicState(LogicState_Running);
  stats->VUpdate(0.016f);
  EXPECT_FALSE(stats->GetDanger());

  // Close again, but the level is no longer running: the flag keeps its value.
  ComponentOf<TransformComponent>(enemy)->SetPosition(DirectX::XMFLOAT3(0.5f, 0.0f, 0.0f));
  logic->VSetLogicState(LogicState_LoadingGame);
  stats->VUpdate(0.016f);
  EXPECT_FALSE(stats->GetDanger());
  logic->VSetLogicState(LogicState_Running);
  stats->VUpdate(0.016f);
  // Being 0.5 from its target counts as close under the default radius, so in the running state
  // the flag rises again.
  EXPECT_TRUE(stats->GetDanger());
}

TEST_F(CharacterStatsTest, WithoutDangerElementTheFlagNeverRises) {
  auto pers = Build(Transform(0, 0, 0) + "<CharacterStatsComponent/>", "pers");
  Build(Transform(0, 0, 0) + Enemy("pers"));
  logic->VSetLogicState(LogicState_Running);
  auto stats = ComponentOf<CharacterStatsComponent>(pers);
  // With no Danger element, the update leaves the flag false even though an enemy stands on its
  // target.
  stats->VUpdate(0.016f);
  EXPECT_FALSE(stats->GetDanger());
}

TEST_F(CharacterStatsTest, EnemyNearItsOwnTargetWarnsEveryCharacter) {
  auto pers = Build(Transform(0, 0, 0) + "<CharacterStatsComponent><Danger>0</Danger></CharacterStatsComponent>",
                    "pers");
  Build(Transform(100, 0, 0), "other");
  Build(Transform(100.5f, 0, 0) + Enemy("other"));
  logic->VSetLogicState(LogicState_Running);
  auto stats = ComponentOf<CharacterStatsComponent>(pers);
  // Danger is not tied to this character. An enemy 0.5 from its own target "other", 100 units
  // away, still raises the flag of "pers".
  stats->VUpdate(0.016f);
  EXPECT_TRUE(stats->GetDanger());
}

TEST_F(CharacterStatsTest, LevelWithoutEnemiesClearsTheFlag) {
  auto pers = Build(Transform(0, 0, 0) + "<CharacterStatsComponent><Danger>TRUE</Danger></CharacterStatsComponent>",
                    "pers");
  logic->VSetLogicState(LogicState_Running);
  auto stats = ComponentOf<CharacterStatsComponent>(pers);
  // No enemy exists, so the update clears a flag that was read as true.
  stats->VUpdate(0.016f);
  EXPECT_FALSE(stats->GetDanger());
}

TEST_F(CharacterStatsTest, FlagFallsOnceEveryEnemyIsDestroyed) {
  auto pers = Build(Transform(0, 0, 0) + "<CharacterStatsComponent><Danger>1</Danger></CharacterStatsComponent>",
                    "pers");
  auto first = Build(Transform(0.5f, 0, 0) + Enemy("pers"));
  auto second = Build(Transform(0, 0.5f, 0) + Enemy("pers"));
  logic->VSetLogicState(LogicState_Running);
  auto stats = ComponentOf<CharacterStatsComponent>(pers);

  logic->VDestroyActor(first->GetId());
  stats->VUpdate(0.016f);
  // The second enemy is still 0.5 from its target, so destroying only the first keeps the flag up.
  EXPECT_TRUE(stats->GetDanger());
  logic->VDestroyActor(second->GetId());
  stats->VUpdate(0.016f);
  // With both enemies destroyed none is left, and the flag falls.
  EXPECT_FALSE(stats->GetDanger());
}

TEST_F(CharacterStatsTest, EnemiesWithoutAPlaceOrTargetAreSkipped) {
  auto pers = Build(Transform(0, 0, 0) + "<CharacterStatsComponent><Danger>1</Danger></CharacterStatsComponent>",
                    "pers");
  Build("<CharacterStatsComponent/>", "nowhere");          // a target without a transform
  Build(Enemy("nowhere"));                                  // neither end has a place
  Build(Transform(0, 0, 0) + Enemy("nowhere"));             // the target has none
  Build(Enemy("pers"));                                     // the enemy has none
  Build(Transform(0, 0, 0) + Enemy("missing"));             // no such target
  logic->VSetLogicState(LogicState_Running);
  auto stats = ComponentOf<CharacterStatsComponent>(pers);
  // Each enemy above lacks one of the two positions the distance needs, or names an actor that
  // does not exist. None of them raises the flag, and none of them stops the update.
  stats->VUpdate(0.016f);
  EXPECT_FALSE(stats->GetDanger());

  // A measurable enemy among them still counts.
  Build(Transform(0.25f, 0, 0) + Enemy("pers"));
  // A single enemy 0.25 from pers with both positions is enough to raise the flag alongside the
  // skipped ones.
  stats->VUpdate(0.016f);
  EXPECT_TRUE(stats->GetDanger());
}

}  // namespace

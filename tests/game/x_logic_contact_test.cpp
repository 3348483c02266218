// The game's rules for two touching particle spheres, on a headless engine
// whose logic is the game's own.
#include <gtest/gtest.h>
#include <tinyxml.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "actors/transform_component.h"
#include "components/gameplay/character_stats_component.h"
#include "engine/lock_weak.h"
#include "events/evt_data_sphere_particle_contact.h"
#include "events/i_event_manager.h"
#include "game/x_logic.h"
#include "physics/particle_component.h"
#include "tests/engine/test_engine.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a headless engine whose logic is XLogic, a per-process folder of actor XML files,
// and two spawn areas: "nest" at x=10 and "hoard" at x=-10.
class ContactRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessScreen();
    // The process id keeps parallel runs of the test binary apart, and remove_all clears files
    // left by an earlier run with the same id.
    folder = fs::temp_directory_path() / ("ostrel_contacts_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine.makeLogic = [] {
      auto made = std::make_unique<XLogic>();
      made->Init();
      return made;
    };
    ASSERT_TRUE(engine.Initialize(TestEngine::Params()));
    // The static_cast holds because makeLogic above only ever makes an XLogic.
    logic = static_cast<XLogic*>(engine.GetEngineLogic());
    // A fixed seed keeps any random choice in respawning repeatable between runs.
    logic->GetRandomSource()->SetSeed(1);
    // Two spawn areas of radius 0: a respawned actor lands exactly on one.
    Build("<TransformComponent><Position x=\"10\" y=\"0\" z=\"0\"/></TransformComponent>"
          "<SpawnComponent><SpawnRadius>0</SpawnRadius></SpawnComponent>",
          "nest");
    Build("<TransformComponent><Position x=\"-10\" y=\"0\" z=\"0\"/></TransformComponent>"
          "<SpawnComponent><SpawnRadius>0</SpawnRadius></SpawnComponent>",
          "hoard");
  }
  void TearDown() override { fs::remove_all(folder); }

  // Writes the components into an actor file, then builds it with an override element that sets
  // the actor's name. Enemy targets and spawn relations refer to actors by that name.
  std::shared_ptr<Actor> Build(const std::string& components, const std::string& name) {
    const fs::path file = folder / (name + ".xml");
    std::ofstream(file) << "<Actor type=\"Test\">" << components << "</Actor>";
    TiXmlDocument overrides;
    overrides.Parse(("<Actor name=\"" + name + "\"/>").c_str());
    return logic->VBuildActor(file.string(), overrides.RootElement(), nullptr, 0);
  }
  // Every test actor has a particle of radius 1, so spheres at x=0 and x=0.5 overlap.
  static std::string At(float x) {
    return "<TransformComponent><Position x=\"" + std::to_string(x) + "\" y=\"0\" z=\"0\"/></TransformComponent>"
           "<ParticleComponent><Radius>1</Radius></ParticleComponent>";
  }
  // Drops are only ever collected, so the count is given after the build.
  std::shared_ptr<Actor> Character(const std::string& name, int health, int drops) {
    const auto actor = Build(At(0) + "<CharacterStatsComponent><Health>" + std::to_string(health) +
                                 "</Health><TotalHealth>5</TotalHealth></CharacterStatsComponent>",
                             name);
    Stats(actor)->AddDrops(drops);
    return actor;
  }
  std::shared_ptr<Actor> Enemy(const std::string& name, const std::string& target) {
    // Every enemy relates to "nest", so a rule that sends it home moves it to x=10.
    return Build(At(0.5f) + "<EnemyComponent><EnemyTarget>" + target + "</EnemyTarget></EnemyComponent>" +
                     "<SpawnRelationComponent><RelateTo>nest</RelateTo></SpawnRelationComponent>",
                 name);
  }
  std::shared_ptr<Actor> Drop(const std::string& name) {
    // Every drop relates to "hoard", so a collected drop moves to x=-10.
    return Build(At(0.5f) + "<DropComponent/><SpawnRelationComponent><RelateTo>hoard</RelateTo>" +
                     "</SpawnRelationComponent>",
                 name);
  }
  void Touch(const std::shared_ptr<Actor>& a, const std::shared_ptr<Actor>& b) {
    // VDispatchNow handles the contact before returning, so the checks on the next line already
    // see its effect.
    CurrentEventManager()->VDispatchNow(std::make_shared<EvtData_Sphere_Particle_Contact>(a->GetId(), b->GetId()));
  }
  static std::shared_ptr<CharacterStatsComponent> Stats(const std::shared_ptr<Actor>& actor) {
    return LockWeak(actor->GetComponentByName<CharacterStatsComponent>(CharacterStatsComponent::g_Name));
  }
  // Reads the particle's own position, which is what a respawn changes.
  static float X(const std::shared_ptr<Actor>& actor) {
    return LockWeak(actor->GetComponentByName<ParticleComponent>(ParticleComponent::g_Name))
        ->VGetParticle()
        ->GetPosition()
        .x;
  }

  fs::path folder;
  TestEngine engine;
  XLogic* logic = nullptr;
};

TEST_F(ContactRulesTest, AnEnemyOnPersTakesADropAndAHealthAndGoesBackToItsNest) {
  struct Case {
    int health, drops;
    int healthAfter, dropsAfter;
  };
  // Traced as {health, drops} to {health, drops}: {3,2} to {2,1}; {1,0} to {0,0}; {0,0} stays
  // {0,0}, so health does not go below zero; {0,3} to {0,2}, so a drop is still taken at zero
  // health. In every case the enemy ends at x=10.
  for (const Case& c : {Case{3, 2, 2, 1}, Case{1, 0, 0, 0}, Case{0, 0, 0, 0}, Case{0, 3, 0, 2}}) {
    const auto pers = Character("pers", c.health, c.drops);
    const auto enemy = Enemy("wolf", "pers");
    Touch(enemy, pers);
    EXPECT_EQ(Stats(pers)->GetHealth(), c.healthAfter) << c.health << " " << c.drops;
    EXPECT_EQ(Stats(pers)->GetDrops(), c.dropsAfter) << c.health << " " << c.drops;
    EXPECT_EQ(X(enemy), 10.0f);
    // Both actors are destroyed so the next round's "pers" and "wolf" are the only actors with
    // those names.
    logic->VDestroyActor(pers->GetId());
    logic->VDestroyActor(enemy->GetId());
  }
}

TEST_F(ContactRulesTest, TheRulesHoldWithTheIdsInEitherOrder) {
  const auto pers = Character("pers", 3, 2);
  const auto enemy = Enemy("wolf", "pers");
  // The character's id comes first here, the reverse of the first test, and the same loss of one
  // health and one drop follows.
  Touch(pers, enemy);
  EXPECT_EQ(Stats(pers)->GetHealth(), 2);
  EXPECT_EQ(Stats(pers)->GetDrops(), 1);
  const auto drop = Drop("gem");
  // A drop touched by "pers" adds one to the drops and moves the drop to the hoard at x=-10.
  Touch(drop, pers);
  EXPECT_EQ(Stats(pers)->GetDrops(), 2);
  EXPECT_EQ(X(drop), -10.0f);
  const auto second = Drop("gem2");
  Touch(pers, second);
  EXPECT_EQ(Stats(pers)->GetDrops(), 3);
  EXPECT_EQ(X(second), -10.0f);
}

TEST_F(ContactRulesTest, AnEnemyHitsItsOwnTargetButNotAnotherActor) {
  const auto sheep = Character("sheep", 2, 4);
  const auto pers = Character("pers", 3, 0);
  const auto enemy = Enemy("wolf", "sheep");
  Touch(enemy, sheep);
  // The target's health falls from 2 to 1.
  EXPECT_EQ(Stats(sheep)->GetHealth(), 1);
  EXPECT_EQ(Stats(sheep)->GetDrops(), 4);  // only "pers" loses drops
  EXPECT_EQ(X(enemy), 10.0f);

  // "pers" is not its target and holds no drops: nothing happens.
  const auto other = Enemy("wolf2", "sheep");
  Touch(other, pers);
  EXPECT_EQ(Stats(pers)->GetHealth(), 3);
  // No rule applied, so the enemy stays where it was built at x=0.5.
  EXPECT_EQ(X(other), 0.5f);
}

TEST_F(ContactRulesTest, PairsThatNoRuleCoversChangeNothing) {
  const auto pers = Character("pers", 3, 1);
  const auto a = Enemy("wolf", "pers");
  const auto b = Enemy("wolf2", "pers");
  Touch(a, b);  // two enemies
  EXPECT_EQ(X(a), 0.5f);
  EXPECT_EQ(X(b), 0.5f);
  const auto gem = Drop("gem");
  const auto gem2 = Drop("gem2");
  Touch(gem, gem2);  // two drops
  // A drop only counts when its partner is "pers"; here the partner is an enemy.
  Touch(gem, a);     // a drop and something that is not "pers"
  EXPECT_EQ(X(gem), 0.5f);
  EXPECT_EQ(Stats(pers)->GetHealth(), 3);
  EXPECT_EQ(Stats(pers)->GetDrops(), 1);
}

TEST_F(ContactRulesTest, MissingActorsOrComponentsSkipTheirRule) {
  const auto pers = Character("pers", 3, 1);
  const auto enemy = Enemy("wolf", "pers");
  // An actor destroyed before its queued contact arrives.
  const ActorId goneId = enemy->GetId();
  logic->VDestroyActor(goneId);
  // The contact names an id that no longer has an actor, and dispatching it must leave the other
  // actor unchanged.
  CurrentEventManager()->VDispatchNow(std::make_shared<EvtData_Sphere_Particle_Contact>(goneId, pers->GetId()));
  EXPECT_EQ(Stats(pers)->GetHealth(), 3);

  // A target without statistics: the enemy still goes home; a "pers" without
  // statistics gains nothing from a drop, and the drop still goes.
  const auto statue = Build(At(0), "statue");
  // "statue" has a particle but no CharacterStatsComponent.
  const auto golem = Enemy("golem", "statue");
  Touch(golem, statue);
  EXPECT_EQ(X(golem), 10.0f);
  // The first "pers" is destroyed so the bare actor built next is the only one with that name.
  logic->VDestroyActor(pers->GetId());
  const auto bare = Build(At(0), "pers");
  const auto gem = Drop("gem");
  Touch(gem, bare);
  EXPECT_EQ(X(gem), -10.0f);

  // An enemy without a spawn relation stays, and the counts still change.
  const auto pers2 = Character("pers2", 2, 0);
  // This enemy has no SpawnRelationComponent, so it has nowhere to be sent.
  const auto stray = Build(At(0.5f) + "<EnemyComponent><EnemyTarget>pers2</EnemyTarget></EnemyComponent>", "stray");
  Touch(stray, pers2);
  EXPECT_EQ(Stats(pers2)->GetHealth(), 1);
  // It stays at x=0.5, while the target's health above still fell from 2 to 1.
  EXPECT_EQ(X(stray), 0.5f);
}

}  // namespace

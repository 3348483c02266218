/*
 * Tests a component that keeps a sleeping particle asleep until the game time reaches SleepUntil.
 * A missing or unreadable SleepUntil reads as 0, and reading never marks it fired. The first
 * update at or after the release time only sets the fired flag. Every later update wakes the
 * particle, even after it is put back to sleep. This holds in every logic state, and an actor
 * without a particle fires and stays put.
 */
#include "components/gameplay/time_out_particle_component.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "tests/components/gameplay_logic_fixture.h"

namespace {

using TimeOutParticleTest = GameplayLogicTest;

std::string TimeOut(const std::string& sleepUntil) {
  return "<TimeOutParticleComponent><SleepUntil>" + sleepUntil + "</SleepUntil></TimeOutParticleComponent>";
}
const std::string kSleepingParticle = "<ParticleComponent><IsSleep>1</IsSleep></ParticleComponent>";

TEST(TimeOutParticleReadTest, ReadsItsReleaseTime) {
  struct Case {
    const char* children;
    float sleepUntil;
  };
  // "soon" is not a number and reads as 0, the same as a missing element.
  const Case cases[] = {{"", 0.0f}, {"<SleepUntil>12.5</SleepUntil>", 12.5f}, {"<SleepUntil>soon</SleepUntil>", 0.0f}};
  for (const Case& c : cases) {
    TimeOutParticleComponent component;
    TiXmlDocument document;
    document.Parse(("<TimeOutParticleComponent>" + std::string(c.children) + "</TimeOutParticleComponent>").c_str());
    EXPECT_TRUE(component.VReadXml(document.RootElement()));
    EXPECT_FLOAT_EQ(component.GetSleepUntil(), c.sleepUntil);
    EXPECT_FALSE(component.HasFired());
  }
}

TEST_F(TimeOutParticleTest, DefaultFiresInTheFirstUpdateAndWakesFromTheSecond) {
  auto actor = Build(Transform(0, 0, 0) + kSleepingParticle + "<TimeOutParticleComponent/>");
  auto timeOut = ComponentOf<TimeOutParticleComponent>(actor);
  Particle* particle = ParticleOf(actor);
  ASSERT_FALSE(particle->IsAwake());

  // With the default release time of 0, the game time the fixture already advanced counts as
  // reached, so this first update fires.
  timeOut->VUpdate(0.016f);
  EXPECT_TRUE(timeOut->HasFired());
  // The firing update itself leaves the particle asleep; waking starts one update later.
  EXPECT_FALSE(particle->IsAwake());

  timeOut->VUpdate(0.016f);
  EXPECT_TRUE(particle->IsAwake());

  // Woken again in every later update.
  particle->SetAwake(false);
  timeOut->VUpdate(0.016f);
  EXPECT_TRUE(particle->IsAwake());
}

TEST_F(TimeOutParticleTest, FiresOnlyOnceTheGameTimeReachesTheReleaseTime) {
  const float now = engine.GetTimer().GetTotalSeconds();
  struct Case {
    float sleepUntil;
    bool fires;
  };
  // Equal to now fires, so the check is "reached or passed". Past fires too. A thousand seconds
  // ahead never fires in three updates.
  const Case cases[] = {{now, true}, {now + 1000.0f, false}, {now - 1.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sleepUntil);
    auto actor = Build(Transform(0, 0, 0) + kSleepingParticle + TimeOut(Number(c.sleepUntil)));
    auto timeOut = ComponentOf<TimeOutParticleComponent>(actor);
    // Number prints with %.9g, so the float reads back bit for bit and an exact comparison holds.
    ASSERT_EQ(timeOut->GetSleepUntil(), c.sleepUntil);
    // In every logic state.
    for (const int state : {LogicState_Starting, LogicState_LoadingGame, LogicState_Running}) {
      logic->VSetLogicState(state);
      // Three updates: a case that fires in the first is woken by the second, so IsAwake matches
      // fires in every case.
      timeOut->VUpdate(0.016f);
    }
    EXPECT_EQ(timeOut->HasFired(), c.fires);
    EXPECT_EQ(ParticleOf(actor)->IsAwake(), c.fires);
  }
}

TEST_F(TimeOutParticleTest, ActorWithoutParticleFiresAndDoesNothing) {
  auto actor = Build(Transform(1, 2, 3) + "<TimeOutParticleComponent/>");
  auto timeOut = ComponentOf<TimeOutParticleComponent>(actor);
  timeOut->VUpdate(0.016f);
  EXPECT_TRUE(timeOut->HasFired());
  timeOut->VUpdate(0.016f);
  timeOut->VUpdate(0.016f);
  // Tolerance 0: firing without a particle must leave the transform exactly where it was built.
  ExpectNear3(PositionOf(actor), 1.0f, 2.0f, 3.0f, 0.0f);
}

}  // namespace

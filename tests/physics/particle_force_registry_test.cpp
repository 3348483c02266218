/*
 * Tests the force registry, which keeps a list of (particle, generator) pairs and calls each
 * generator on its particle in the order the pairs were added. RecordingGenerator applies no
 * force; it only logs every call into one shared vector, so one comparison shows both which calls
 * happened and their order. The tests cover duplicate pairs, removal that must match both
 * pointers, and an empty or cleared registry.
 */
#include "physics/particle_force_registry.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "physics/particle.h"
#include "physics/particle_force_generator.h"

namespace {

using Call = std::pair<const Particle*, const ParticleForceGenerator*>;

// Records every call into a shared log, so the order across generators shows.
class RecordingGenerator : public ParticleForceGenerator {
 public:
  explicit RecordingGenerator(std::vector<Call>& log) : m_log(log) {}
  void VApplyForce(Particle* particle, float dt) override { m_log.emplace_back(particle, this); }

 private:
  // Holds a reference, so the log must outlive the generator.
  std::vector<Call>& m_log;
};

class ParticleForceRegistryTest : public ::testing::Test {
 protected:
  // The log is declared before the generators because members are built in declaration order, and
  // the generators bind to it in their initialisers.
  std::vector<Call> log;
  RecordingGenerator first{log};
  RecordingGenerator second{log};
  Particle a;
  Particle b;
  ParticleForceRegistry registry;
};

TEST_F(ParticleForceRegistryTest, AppliesEveryRegistrationInTheOrderAdded) {
  registry.Add(&a, &first);
  registry.Add(&b, &second);
  registry.Add(&b, &first);
  registry.ApplyAllForces(0.016f);
  EXPECT_EQ(log, (std::vector<Call>{{&a, &first}, {&b, &second}, {&b, &first}}));
}

TEST_F(ParticleForceRegistryTest, DuplicatePairActsTwiceAndOneRemoveTakesOutBoth) {
  registry.Add(&a, &first);
  registry.Add(&b, &second);
  // Adding a pair twice gives two entries, so it acts twice per step. One Remove then erases every
  // matching entry.
  registry.Add(&a, &first);
  registry.ApplyAllForces(0.016f);
  EXPECT_EQ(log, (std::vector<Call>{{&a, &first}, {&b, &second}, {&a, &first}}));

  log.clear();
  registry.Remove(&a, &first);
  registry.ApplyAllForces(0.016f);
  EXPECT_EQ(log, (std::vector<Call>{{&b, &second}}));
  EXPECT_EQ(registry.GetRegistrations().size(), 1u);
}

TEST_F(ParticleForceRegistryTest, RemoveMatchesBothPointers) {
  registry.Add(&a, &first);
  registry.Add(&a, &second);
  registry.Add(&b, &first);
  registry.Remove(&a, &second);
  // Removing a pair that is not registered leaves the list unchanged.
  registry.Remove(&b, &second);  // not registered: nothing happens
  registry.ApplyAllForces(0.016f);
  EXPECT_EQ(log, (std::vector<Call>{{&a, &first}, {&b, &first}}));
}

TEST_F(ParticleForceRegistryTest, EmptyOrClearedRegistryAppliesNothing) {
  registry.ApplyAllForces(0.016f);
  registry.Add(&a, &first);
  registry.Clear();
  registry.ApplyAllForces(0.016f);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(registry.GetRegistrations().empty());
}

}  // namespace

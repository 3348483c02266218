/*
 * RecordingGenerator logs each (body, generator) call it receives, so the tests can compare the
 * registry's order of application against an expected list after Add, Remove and Clear.
 */
#include "physics/force_registry.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "physics/force_generator.h"
#include "physics/rigid_body.h"

namespace {

using Call = std::pair<const RigidBody*, const ForceGenerator*>;

class RecordingGenerator : public ForceGenerator {
 public:
  explicit RecordingGenerator(std::vector<Call>& log) : m_log(log) {}
  void VUpdateForce(RigidBody* body, float duration) override { m_log.emplace_back(body, this); }

 private:
  std::vector<Call>& m_log;
};

class ForceRegistryTest : public ::testing::Test {
 protected:
  // Declared before the generators, which bind a reference to it during member initialisation.
  std::vector<Call> log;
  RecordingGenerator first{log};
  RecordingGenerator second{log};
  RigidBody a;
  RigidBody b;
  ForceRegistry registry;
};

// A pair added twice is kept twice and applied twice, in insertion order.
TEST_F(ForceRegistryTest, AppliesRegistrationsInOrderAndDuplicatesTwice) {
  registry.Add(&a, &first);
  registry.Add(&b, &second);
  registry.Add(&a, &first);
  registry.ApplyAllForces(0.016f);
  EXPECT_EQ(log, (std::vector<Call>{{&a, &first}, {&b, &second}, {&a, &first}}));
}

TEST_F(ForceRegistryTest, RemoveTakesOutEveryMatchingPairAndKeepsTheOrder) {
  registry.Add(&a, &first);
  registry.Add(&b, &first);
  registry.Add(&a, &second);
  registry.Add(&a, &first);
  registry.Add(&b, &second);
  // One call removes both (a, first) entries, and the rest keep their order: (b, first), (a,
  // second), (b, second).
  registry.Remove(&a, &first);
  registry.Remove(&a, &first);  // nothing left to remove
  registry.ApplyAllForces(0.016f);
  EXPECT_EQ(log, (std::vector<Call>{{&b, &first}, {&a, &second}, {&b, &second}}));
}

TEST_F(ForceRegistryTest, ClearRemovesEverything) {
  // An empty registry calls nothing.
  registry.ApplyAllForces(0.016f);
  EXPECT_TRUE(log.empty());
  registry.Add(&a, &first);
  registry.Add(&b, &second);
  registry.Clear();
  registry.ApplyAllForces(0.016f);
  EXPECT_TRUE(log.empty());
  // The registry stays usable after Clear.
  registry.Add(&b, &first);
  registry.ApplyAllForces(0.016f);
  EXPECT_EQ(log, (std::vector<Call>{{&b, &first}}));
}

}  // namespace

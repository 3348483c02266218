/*
 * Tests the contact solver, which repeatedly picks the worst contact in an array, resolves it and
 * counts the passes it used. Contact builds a record with restitution defaulting to zero, and kUp
 * is the shared upward normal. The tests pin down the order of selection (most negative separating
 * speed first, earlier record on a tie) and show that overlap alone is enough to be chosen. They
 * also show that penetrations of other records sharing a moved particle are updated within a pass.
 * Further cases cover when the solver stops: nothing left to do, a zero iteration limit, or the
 * limit reached with contacts remaining.
 */
#include "physics/particle_contact_solver.h"

#include <gtest/gtest.h>

#include "physics/particle.h"
#include "physics/particle_contact_record.h"

using namespace DirectX;

namespace {

ParticleContactRecord Contact(Particle* first, Particle* second, XMFLOAT3 normal, float penetration,
                              float restitution = 0.0f) {
  ParticleContactRecord record;
  record.particle[0] = first;
  record.particle[1] = second;
  record.contactNormal = normal;
  record.penetration = penetration;
  record.restitution = restitution;
  return record;
}

const XMFLOAT3 kUp(0.0f, 1.0f, 0.0f);

TEST(ParticleContactSolverTest, WorstContactFirst) {
  Particle slow;
  Particle fast;
  slow.SetVelocity(0.0f, -1.0f, 0.0f);
  fast.SetVelocity(0.0f, -3.0f, 0.0f);
  // With a single pass only the contact closing at -3 is resolved. Restitution 0 stops fast, and
  // slow keeps its -1.
  ParticleContactRecord contacts[] = {Contact(&slow, nullptr, kUp, 0.0f), Contact(&fast, nullptr, kUp, 0.0f)};
  ParticleContactSolver solver(1);
  solver.SolveContacts(contacts, 2, 0.016f);
  EXPECT_FLOAT_EQ(slow.GetVelocity().y, -1.0f);
  EXPECT_FLOAT_EQ(fast.GetVelocity().y, 0.0f);
  EXPECT_EQ(solver.GetIterationsUsed(), 1u);
}

TEST(ParticleContactSolverTest, AmongEqualSeparatingSpeedsTheFirstWins) {
  Particle first;
  Particle second;
  first.SetVelocity(0.0f, -2.0f, 0.0f);
  second.SetVelocity(0.0f, -2.0f, 0.0f);
  // Both separating speeds are -2. The test expects the earlier record to win, so a later contact
  // must be strictly worse to replace it.
  ParticleContactRecord contacts[] = {Contact(&first, nullptr, kUp, 0.0f), Contact(&second, nullptr, kUp, 0.0f)};
  ParticleContactSolver solver(1);
  solver.SolveContacts(contacts, 2, 0.016f);
  EXPECT_FLOAT_EQ(first.GetVelocity().y, 0.0f);
  EXPECT_FLOAT_EQ(second.GetVelocity().y, -2.0f);
}

TEST(ParticleContactSolverTest, OverlapWithoutClosingSpeedIsStillResolved) {
  Particle particle;
  // The particle is not moving but overlaps by 0.3, so the contact is still chosen. The pass moves
  // the particle by the full 0.3, and the next selection finds nothing, leaving one pass used.
  ParticleContactRecord contacts[] = {Contact(&particle, nullptr, kUp, 0.3f)};
  ParticleContactSolver solver(16);
  solver.SolveContacts(contacts, 1, 0.016f);
  EXPECT_FLOAT_EQ(particle.GetPosition().y, 0.3f);
  EXPECT_NEAR(contacts[0].penetration, 0.0f, 1e-7f);
  EXPECT_EQ(solver.GetIterationsUsed(), 1u);
}

TEST(ParticleContactSolverTest, ContactsSharingAParticleAreUpdatedWithinAPass) {
  // lower rests on the ground, upper rests on lower.
  Particle lower;
  Particle upper;
  lower.SetPosition(0.0f, 0.5f, 0.0f);
  upper.SetPosition(0.0f, 1.3f, 0.0f);
  // Contacts 1 and 2 are the same pair seen from each side with opposite normals. Lower is
  // particle[1] in the first and particle[0] in the second, so the same move of +0.5 upward adds
  // 0.5 to both penetrations: once through a normal of +y and once through a normal of -y.
  ParticleContactRecord contacts[] = {Contact(&lower, nullptr, kUp, 0.5f), Contact(&upper, &lower, kUp, 0.2f),
                                      Contact(&lower, &upper, XMFLOAT3(0.0f, -1.0f, 0.0f), 0.2f)};
  ParticleContactSolver solver(1);
  solver.SolveContacts(contacts, 3, 0.016f);

  // Lifting lower by 0.5 deepens both views of the pair by 0.5.
  EXPECT_FLOAT_EQ(lower.GetPosition().y, 1.0f);
  EXPECT_NEAR(contacts[0].penetration, 0.0f, 1e-7f);
  EXPECT_FLOAT_EQ(contacts[1].penetration, 0.7f);
  EXPECT_FLOAT_EQ(contacts[2].penetration, 0.7f);

  // Each pass halves what the stack still overlaps.
  solver.SetIterations(16);
  solver.SolveContacts(contacts, 3, 0.016f);
  // The stack settles with a gap of 1.0, which is the starting gap of 0.8 plus the 0.2 of
  // penetration.
  EXPECT_NEAR(upper.GetPosition().y - lower.GetPosition().y, 1.0f, 0.005f);
  EXPECT_NEAR(lower.GetPosition().y, 1.0f, 0.005f);
  // The stored penetration stays consistent with the positions: 1 minus the current gap.
  EXPECT_NEAR(contacts[1].penetration, 1.0f - (upper.GetPosition().y - lower.GetPosition().y), 1e-5f);
}

TEST(ParticleContactSolverTest, ImmovablePairUsesEveryIteration) {
  Particle first;
  Particle second;
  first.SetInverseMass(0.0f);
  second.SetInverseMass(0.0f);
  // Both inverse masses are zero, so a pass changes nothing. The contact stays the worst one, and
  // every one of the 7 passes is spent on it.
  ParticleContactRecord contacts[] = {Contact(&first, &second, kUp, 0.5f)};
  ParticleContactSolver solver(7);
  solver.SolveContacts(contacts, 1, 0.016f);
  EXPECT_EQ(solver.GetIterationsUsed(), 7u);
  EXPECT_FLOAT_EQ(contacts[0].penetration, 0.5f);
  EXPECT_EQ(first.GetPosition().y, 0.0f);
}

TEST(ParticleContactSolverTest, NothingToResolveEndsAfterTheFirstSelectionButWakesPartners) {
  Particle awake;
  Particle asleep;
  asleep.SetAwake(false);
  // With zero penetration and zero relative velocity there is nothing to resolve. The partner is
  // still expected to wake, so waking does not depend on any contact being resolved.
  ParticleContactRecord contacts[] = {Contact(&awake, &asleep, kUp, 0.0f)};
  ParticleContactSolver solver(16);
  solver.SolveContacts(contacts, 1, 0.016f);
  EXPECT_EQ(solver.GetIterationsUsed(), 0u);
  EXPECT_TRUE(asleep.IsAwake());
}

TEST(ParticleContactSolverTest, ZeroIterationsDoNothing) {
  Particle particle;
  Particle asleep;
  asleep.SetAwake(false);
  particle.SetVelocity(0.0f, -2.0f, 0.0f);
  ParticleContactRecord contacts[] = {Contact(&particle, &asleep, kUp, 0.5f)};
  // A limit of zero means no pass runs: the velocity keeps its closing speed and the sleeping
  // partner is not woken.
  ParticleContactSolver solver(0);
  solver.SolveContacts(contacts, 1, 0.016f);
  EXPECT_EQ(solver.GetIterationsUsed(), 0u);
  EXPECT_FLOAT_EQ(particle.GetVelocity().y, -2.0f);
  EXPECT_FALSE(asleep.IsAwake());
}

TEST(ParticleContactSolverTest, StopsAtTheIterationLimitWithContactsLeft) {
  Particle particles[4];
  ParticleContactRecord contacts[4];
  // Penetrations are 0.1, 0.2, 0.3 and 0.4, and every separating speed is zero. Ties go to the
  // earlier record, so the three passes take contacts 0, 1 and 2 and leave the deepest one, at
  // index 3, untouched.
  for (int i = 0; i < 4; ++i) contacts[i] = Contact(&particles[i], nullptr, kUp, 0.1f * (i + 1));
  ParticleContactSolver solver(3);
  solver.SolveContacts(contacts, 4, 0.016f);
  EXPECT_EQ(solver.GetIterationsUsed(), 3u);
  int resolved = 0;
  for (const Particle& particle : particles) resolved += particle.GetPosition().y > 0.0f ? 1 : 0;
  EXPECT_EQ(resolved, 3);
  EXPECT_FLOAT_EQ(contacts[3].penetration, 0.4f);
}

}  // namespace

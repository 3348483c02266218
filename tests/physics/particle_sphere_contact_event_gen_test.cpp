/*
 * Tests a contact generator that queues one sphere-particle contact event per overlapping pair
 * instead of writing contact records, so listeners only hear of a pair when the event manager's
 * queue is dispatched. The fixture wires an event manager, a particle simulation, a fake engine
 * physics that ties each registered particle to an actor id, and the generator, which reads the
 * fake's particle list. A listener keeps the actor-id pair and the address of each delivered
 * event. The tests cover queuing against immediate delivery, repeats while a pair stays
 * overlapped, reuse of an event object once delivered, list order under a limit, and touching
 * spheres.
 */
#include "physics/particle_sphere_contact_event_gen.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "events/event_manager.h"
#include "events/evt_data_sphere_particle_contact.h"
#include "physics/particle.h"
#include "physics/particle_contact_record.h"
#include "tests/physics/fake_engine_physics.h"

using namespace DirectX;

namespace {

// Kept in delivery order: pairs lets tests compare actor ids, and events keeps raw addresses so a
// test can see whether two steps were carried by the same event object.
class ContactListener {
 public:
  void OnContact(std::shared_ptr<IEventData> event) {
    // The cast is only sound because the fixture subscribes this handler to the sphere-particle
    // contact type alone.
    const auto& contact = static_cast<const EvtData_Sphere_Particle_Contact&>(*event);
    pairs.emplace_back(contact.GetActor1Id(), contact.GetActor2Id());
    events.push_back(event.get());
  }

  std::vector<std::pair<ActorId, ActorId>> pairs;
  std::vector<const IEventData*> events;
};

class ParticleSphereContactEventGenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stops the test unless the member manager is the current one, since the tests dispatch only
    // that manager's queue.
    ASSERT_EQ(CurrentEventManager(), &events);
    events.VSubscribe(Listener(), EvtData_Sphere_Particle_Contact::sk_EventType);
    // The generator takes the fake's list itself, so particles registered later by Add are still
    // seen.
    generator.SetParticles(physics.VGetParticles());
  }
  void TearDown() override { events.VUnsubscribe(Listener(), EvtData_Sphere_Particle_Contact::sk_EventType); }

  EventDelegate Listener() { return EventDelegate::Bind<ContactListener, &ContactListener::OnContact>(&listener); }

  // Each call takes the next of the four storage slots, so at most four particles per test; with
  // radius 1 on both sides, two particles overlap only when their x values are less than 2 apart.
  void Add(ActorId actor, float x) {
    Particle& particle = storage[count++];
    particle.SetPosition(x, 0.0f, 0.0f);
    particle.SetRadius(1.0f);
    physics.Register(actor, &particle);
  }

  EventManager events{"test", true};
  ContactListener listener;
  // Members are built in declaration order, which these rely on: the world exists before the fake
  // physics that wraps it, and the fake before the generator given its address.
  ParticleSimulation world{16, 16};
  FakeEnginePhysics physics{world};
  ParticleSphereContactEventGen generator{&physics};
  Particle storage[4];
  unsigned count = 0;
  ParticleContactRecord records[4];
};

TEST_F(ParticleSphereContactEventGenTest, QueuesOneEventPerOverlappingPairAndWritesNoRecord) {
  Add(7, 0.0f);
  Add(9, 1.0f);
  // A sentinel: any write by the generator to the first record would change it.
  records[0].penetration = -5.0f;

  // The count is zero even with an overlap, because this generator reports through events, not
  // records.
  EXPECT_EQ(generator.VFillContacts(records, 4), 0u);
  EXPECT_EQ(records[0].penetration, -5.0f);
  EXPECT_TRUE(listener.pairs.empty());  // queued, not triggered

  events.VDispatchQueued();
  EXPECT_EQ(listener.pairs, (std::vector<std::pair<ActorId, ActorId>>{{7, 9}}));
}

TEST_F(ParticleSphereContactEventGenTest, PairThatStaysOverlappedIsReportedInEveryStep) {
  Add(7, 0.0f);
  Add(9, 1.0f);
  generator.VFillContacts(records, 4);
  events.VDispatchQueued();
  generator.VFillContacts(records, 4);
  events.VDispatchQueued();
  EXPECT_EQ(listener.pairs.size(), 2u);
}

TEST_F(ParticleSphereContactEventGenTest, DeliveredEventIsReusedForTheNextStepsPair) {
  Add(7, 0.0f);
  Add(9, 1.0f);
  Add(11, 10.0f);
  generator.VFillContacts(records, 4);
  events.VDispatchQueued();
  // Another pair touches now; the first step's event, let go by everyone, carries it.
  storage[0].SetPosition(-10.0f, 0.0f, 0.0f);
  // Now 7 sits at -10, 9 at 1 and 11 at 2, so only 9 and 11 (1 apart) overlap; 7 and 9 are 11
  // apart.
  storage[2].SetPosition(2.0f, 0.0f, 0.0f);
  generator.VFillContacts(records, 4);
  events.VDispatchQueued();
  EXPECT_EQ(listener.pairs, (std::vector<std::pair<ActorId, ActorId>>{{7, 9}, {9, 11}}));
  ASSERT_EQ(listener.events.size(), 2u);
  EXPECT_EQ(listener.events[0], listener.events[1]);
}

// With x at 0, 1, 1.5 and 50, the overlapping pairs are (1,2) at distance 1, (1,3) at 1.5 and
// (2,3) at 0.5; a limit of 2 stops after the first two in nested list order, and 4 never overlaps.
TEST_F(ParticleSphereContactEventGenTest, PairsInListOrderUpToTheLimit) {
  Add(1, 0.0f);
  Add(2, 1.0f);
  Add(3, 1.5f);
  Add(4, 50.0f);
  EXPECT_EQ(generator.VFillContacts(records, 2), 0u);
  events.VDispatchQueued();
  EXPECT_EQ(listener.pairs, (std::vector<std::pair<ActorId, ActorId>>{{1, 2}, {1, 3}}));

  listener.pairs.clear();
  generator.VFillContacts(records, 16);
  events.VDispatchQueued();
  EXPECT_EQ(listener.pairs, (std::vector<std::pair<ActorId, ActorId>>{{1, 2}, {1, 3}, {2, 3}}));
}

TEST_F(ParticleSphereContactEventGenTest, TouchingOrLoneParticlesQueueNothing) {
  Add(7, 0.0f);
  EXPECT_EQ(generator.VFillContacts(records, 4), 0u);
  // Distance 2 equals the sum of the radii, so overlap must be strict for a pair to count.
  Add(9, 2.0f);  // exactly touching
  EXPECT_EQ(generator.VFillContacts(records, 4), 0u);
  events.VDispatchQueued();
  EXPECT_TRUE(listener.pairs.empty());
}

}  // namespace

/*
 * Checks the particle physics facade as the game logic drives it. Particles, force generators and
 * contact generators reach it through actor events or by actor id. The facade keeps them in its
 * world along with maps back to their actors. A sync copies moved particle positions into actor
 * transforms and queues one move event for each actor that moved. The tests pin the rule that a
 * force generator only pulls particles already present, that each actor owns at most one of each
 * kind, that destroying an actor removes all three, and that removing unknown things changes
 * nothing.
 */
#include "physics/x_physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "actors/transform_component.h"
#include "events/evt_data_destroy_actor.h"
#include "events/evt_data_new_particle_component.h"
#include "events/evt_data_new_particle_contact_generator.h"
#include "events/evt_data_new_particle_force_generator.h"
#include "physics/ground_contacts.h"
#include "physics/particle.h"
#include "physics/particle_component.h"
#include "physics/particle_contact_generator_component.h"
#include "physics/particle_force_generator_component.h"
#include "physics/particle_gravity.h"
#include "tests/physics/physics_logic_fixture.h"

using namespace DirectX;

namespace {

// An empty particle component, so the particle takes its defaults and the transform's position.
const std::string kParticle = "<ParticleComponent/>";
const std::string kDownGravity =
    "<ParticleForceGeneratorComponent><ForceGeneratorTypeName>Gravity</ForceGeneratorTypeName>"
    "<Gravity>10</Gravity></ParticleForceGeneratorComponent>";
// The ground sits far below every position used here.
const std::string kGroundPlane =
    "<ParticleContactGeneratorComponent><ContactGeneratorTypeName>GroundContact</ContactGeneratorTypeName>"
    "<GroundLevel>-100</GroundLevel></ParticleContactGeneratorComponent>";

// The event is sent with VDispatchNow, and the checks that follow read the world right after the
// call.
void Announce(ActorId id, Particle* particle) {
  CurrentEventManager()->VDispatchNow(std::make_shared<EvtData_New_Particle_Component>(id, particle));
}
// An empty shared_ptr is still sent as an event, which lets tests check that the facade skips it.
void Announce(ActorId id, std::shared_ptr<ParticleContactGenerator> generator) {
  CurrentEventManager()->VDispatchNow(std::make_shared<EvtData_New_Particle_Contact_Generator>(id, generator));
}
void Announce(ActorId id, std::shared_ptr<ParticleForceGenerator> generator) {
  CurrentEventManager()->VDispatchNow(std::make_shared<EvtData_New_Particle_Force_Generator>(id, generator));
}
// Sends the destroy event straight to the listeners, without going through the logic's own actor
// destruction.
void DestroyEvent(ActorId id) { CurrentEventManager()->VDispatchNow(std::make_shared<EvtData_Destroy_Actor>(id)); }

bool Lists(const std::vector<Particle*>& particles, const Particle* particle) {
  return std::find(particles.begin(), particles.end(), particle) != particles.end();
}

// How many registrations of the world's registry name the generator.
long RegistrationsOf(const XPhysics& physics, const ParticleForceGenerator* generator) {
  const auto& all = physics.GetWorld().GetForceRegistry().GetRegistrations();
  // Counts rather than finds, so a duplicate registration would show up as a higher number.
  return std::count_if(all.begin(), all.end(), [generator](const auto& r) { return r.fg == generator; });
}
long RegistrationsOf(const XPhysics& physics, const Particle* particle) {
  const auto& all = physics.GetWorld().GetForceRegistry().GetRegistrations();
  return std::count_if(all.begin(), all.end(), [particle](const auto& r) { return r.particle == particle; });
}

using XPhysicsTest = PhysicsLogicTest;

// A force generator is registered only with particles the world already holds. The actors load in
// file order, so "before" is pulled and "after" is not.
TEST_F(XPhysicsTest, LevelOrderDecidesWhichParticlesAGravityActorPulls) {
  const std::string before = WriteActor("before.xml", Transform(0, 5, 0) + kParticle);
  const std::string gravity = WriteActor("gravity.xml", Transform(0, -1, 0) + kDownGravity);
  const std::string after = WriteActor("after.xml", Transform(3, 5, 0) + kParticle);
  const std::string level =
      Write("level.xml", "<World><Actors><A resource=\"" + before + "\" name=\"before\"/>" + "<A resource=\"" +
                             gravity + "\"/><A resource=\"" + after + "\" name=\"after\"/></Actors></World>");
  ASSERT_TRUE(logic->VLoadLevel(level.c_str()));
  auto pulled = ComponentOf<ParticleComponent>(logic->VGetActorByName("before").lock());
  auto left = ComponentOf<ParticleComponent>(logic->VGetActorByName("after").lock());
  ASSERT_TRUE(pulled && left);

  physics->VStepPhysics(0.016f);

  // One step of 0.016 s at gravity 10 gives about −0.16 in y.
  EXPECT_LT(pulled->VGetParticle()->GetVelocity().y, -0.1f);
  EXPECT_FLOAT_EQ(left->VGetParticle()->GetVelocity().y, 0.0f);
  EXPECT_FLOAT_EQ(left->VGetParticle()->GetPosition().y, 5.0f);
}

TEST_F(XPhysicsTest, ForceGeneratorIsRegisteredWithEveryParticlePresentAndNoLaterOne) {
  Particle p[4];
  // Particles p[0]..p[2] go in under actors 1..3.
  for (ActorId id = 1; id <= 3; ++id) Announce(id, &p[id - 1]);
  auto gravity = std::make_shared<ParticleGravity>(XMFLOAT3(0.0f, -1.0f, 0.0f));
  Announce(10, gravity);
  Announce(4, &p[3]);

  // Three registrations, one for each particle present when the gravity arrived. p[3] is in the
  // world and mapped to actor 4, but it has no registration.
  EXPECT_EQ(RegistrationsOf(*physics, gravity.get()), 3);
  EXPECT_EQ(RegistrationsOf(*physics, &p[3]), 0);
  EXPECT_EQ(physics->GetWorld().GetParticles().size(), 4u);
  EXPECT_EQ(physics->VGetParticleActorId(&p[3]), 4u);
}

TEST_F(XPhysicsTest, DestroyingAnActorRemovesItsParticleAndGeneratorsAndItsComponentThenChangesNothing) {
  auto other = Build(Transform(0, 0, 0) + kParticle);
  // Within this actor, the particle is already present when its gravity is registered, so the
  // gravity pulls both particles.
  auto doomed = Build(Transform(0, -1, 0) + kParticle + kDownGravity + kGroundPlane);
  ASSERT_TRUE(other && doomed);
  auto particleComponent = ComponentOf<ParticleComponent>(doomed);
  const std::shared_ptr<ParticleForceGenerator> force =
      ComponentOf<ParticleForceGeneratorComponent>(doomed)->GetGenerator();
  const std::shared_ptr<ParticleContactGenerator> contact =
      ComponentOf<ParticleContactGeneratorComponent>(doomed)->GetGenerator();
  Particle* particle = particleComponent->VGetParticle();
  Particle* otherParticle = ComponentOf<ParticleComponent>(other)->VGetParticle();
  const ActorId id = doomed->GetId();
  ASSERT_TRUE(force && contact);
  // Two registrations: one for the other actor's particle and one for this actor's particle.
  ASSERT_EQ(RegistrationsOf(*physics, force.get()), 2);
  ASSERT_EQ(physics->GetWorld().GetContactGenerators().size(), 1u);
  // The test drops its share of the actor but keeps the particle component.
  doomed.reset();

  logic->VDestroyActor(id);

  const auto& world = physics->GetWorld();
  EXPECT_FALSE(Lists(world.GetParticles(), particle));
  EXPECT_TRUE(Lists(world.GetParticles(), otherParticle));
  EXPECT_EQ(physics->VGetParticleActorId(particle), 0u);
  EXPECT_TRUE(world.GetContactGenerators().empty());
  // Empty means the gravity's registration on the other actor's particle went too, not just those
  // naming the removed particle.
  EXPECT_TRUE(world.GetForceRegistry().GetRegistrations().empty());
  // Only this test still holds the generators: the facade let go of its shares.
  EXPECT_EQ(force.use_count(), 1);
  EXPECT_EQ(contact.use_count(), 1);

  // The component outlived its actor here; its destructor finds nothing left to remove.
  const std::vector<Particle*> particlesBefore = world.GetParticles();
  // Releasing the last share of the component runs its destructor after the facade has already
  // removed the particle.
  particleComponent.reset();
  EXPECT_EQ(world.GetParticles(), particlesBefore);
  // The other actor's mapping survives both removals.
  EXPECT_EQ(physics->VGetParticleActorId(otherParticle), other->GetId());
}

TEST_F(XPhysicsTest, SyncWritesAMovedPositionAndQueuesOneMoveWithTheWholeMatrix) {
  struct Case {
    const char* name;
    XMFLOAT3 offset;
    bool moves;
  };
  // Half FLT_EPSILON on x is not treated as a move, while 0.001 on any axis is.
  const Case cases[] = {
      {"unchanged", {0.0f, 0.0f, 0.0f}, false},     {"half an epsilon on x", {FLT_EPSILON / 2.0f, 0.0f, 0.0f}, false},
      {"0.001 on x", {0.001f, 0.0f, 0.0f}, true},   {"0.001 on y", {0.0f, 0.001f, 0.0f}, true},
      {"-0.001 on z", {0.0f, 0.0f, -0.001f}, true},
  };
  RecordMoves();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rotation and scale are set so the check can show that the sync replaces only the translation
    // row.
    auto actor = Build(
        "<TransformComponent><Position x=\"0.5\" y=\"0.25\" z=\"-2\"/><YawPitchRoll x=\"30\" y=\"20\" z=\"10\"/>"
        "<Scale x=\"2\" y=\"3\" z=\"4\"/></TransformComponent>" +
        kParticle);
    auto transform = ComponentOf<TransformComponent>(actor);
    Particle* particle = ComponentOf<ParticleComponent>(actor)->VGetParticle();
    const XMFLOAT4X4 before = *transform->GetTransform();
    const XMFLOAT3 start = particle->GetPosition();
    particle->SetPosition(start.x + c.offset.x, start.y + c.offset.y, start.z + c.offset.z);
    // Clearing drops any moves queued while the actor was built, so only the sync's move is
    // counted.
    recorder.moves.clear();

    physics->VSyncTransforms();
    DeliverQueued();

    // For a move, only the fourth row takes the particle's position. The other rows must match bit
    // for bit.
    XMFLOAT4X4 expected = before;
    if (c.moves) {
      const XMFLOAT3& moved = particle->GetPosition();
      expected.m[3][0] = moved.x;
      expected.m[3][1] = moved.y;
      expected.m[3][2] = moved.z;
    }
    const XMFLOAT4X4& now = *transform->GetTransform();
    for (int r = 0; r < 4; ++r) {
      for (int k = 0; k < 4; ++k) EXPECT_EQ(now.m[r][k], expected.m[r][k]) << r << "," << k;
    }
    // This is a hard stop, because the next lines index the first recorded move.
    ASSERT_EQ(recorder.moves.size(), c.moves ? 1u : 0u);
    if (c.moves) {
      EXPECT_EQ(recorder.moves[0].id, actor->GetId());
      // The queued matrix must be byte-identical to the transform now stored.
      EXPECT_EQ(std::memcmp(&recorder.moves[0].matrix, &now, sizeof now), 0);
    }
    // Each case's actor is destroyed, so it cannot add moves to the next case.
    logic->VDestroyActor(actor->GetId());
  }
}

TEST_F(XPhysicsTest, SyncSkipsAnActorWithoutATransform) {
  RecordMoves();
  // The actor has a particle but no transform, so the moved particle has nowhere to be written.
  auto bare = Build(kParticle);
  ComponentOf<ParticleComponent>(bare)->VGetParticle()->SetPosition(1.0f, 2.0f, 3.0f);

  physics->VSyncTransforms();
  DeliverQueued();

  EXPECT_TRUE(recorder.moves.empty());
}

TEST_F(XPhysicsTest, StepWithNothingRegisteredQueuesNothing) {
  RecordMoves();
  physics->VStepPhysics(0.016f);
  physics->VSyncTransforms();
  DeliverQueued();
  EXPECT_TRUE(recorder.moves.empty());
}

TEST_F(XPhysicsTest, RemovingWhatWasNeverRegisteredChangesNothing) {
  auto actor = Build(Transform(0, 0, 0) + kParticle + kDownGravity + kGroundPlane);
  Particle stranger;
  const auto& world = physics->GetWorld();
  // Copies are taken so the lists can be compared by value after the removals.
  const auto particles = world.GetParticles();
  const auto registrations = world.GetForceRegistry().GetRegistrations();
  const auto contacts = world.GetContactGenerators();

  // Id 99 and the stranger particle were never registered. Each removal path, including the
  // destroy event, must leave all three lists unchanged.
  physics->VRemoveParticle(99);
  physics->VRemoveParticleByPointer(&stranger);
  physics->VRemoveContactGenerator(99);
  physics->VRemoveForceGenerator(99);
  DestroyEvent(99);

  EXPECT_EQ(world.GetParticles(), particles);
  EXPECT_EQ(world.GetForceRegistry().GetRegistrations(), registrations);
  EXPECT_EQ(world.GetContactGenerators(), contacts);
}

TEST_F(XPhysicsTest, GeneratorEventsWithoutAGeneratorRegisterNothing) {
  Particle particle;
  Announce(1, &particle);
  // Null generators register nothing, and no entry is kept under actors 2 and 3.
  Announce(2, std::shared_ptr<ParticleContactGenerator>());
  Announce(3, std::shared_ptr<ParticleForceGenerator>());

  EXPECT_TRUE(physics->GetWorld().GetContactGenerators().empty());
  EXPECT_TRUE(physics->GetWorld().GetForceRegistry().GetRegistrations().empty());
  // Nothing was entered under the actors either: their real generators are taken later.
  auto gravity = std::make_shared<ParticleGravity>(XMFLOAT3(0.0f, -1.0f, 0.0f));
  // Actor 3 can still take a generator, and it registers once, with the particle of actor 1.
  Announce(3, gravity);
  EXPECT_EQ(RegistrationsOf(*physics, gravity.get()), 1);
}

TEST_F(XPhysicsTest, ActorOfAnUnknownParticleIsZeroAndLeavesItFreeToRegister) {
  Particle particle;
  // Zero is returned for both an unknown particle and a null one, and that does not block a later
  // registration.
  EXPECT_EQ(physics->VGetParticleActorId(&particle), 0u);
  EXPECT_EQ(physics->VGetParticleActorId(nullptr), 0u);

  Announce(5, &particle);

  EXPECT_EQ(physics->VGetParticleActorId(&particle), 5u);
  EXPECT_TRUE(Lists(physics->GetWorld().GetParticles(), &particle));
}

// A second announcement for an actor that already has one is refused: the world's
// lists hold only what the maps can take out again, so nothing is left pointing
// at a generator or particle whose owner is gone.
TEST_F(XPhysicsTest, SecondContactGeneratorForAnActorIsRefused) {
  // The two generators differ only in ground level. Both take the facade as an argument.
  auto first = std::make_shared<GroundContacts>(0.0f, 0.2f, physics);
  auto second = std::make_shared<GroundContacts>(1.0f, 0.2f, physics);
  Announce(7, first);
  Announce(7, second);

  ASSERT_EQ(physics->GetWorld().GetContactGenerators().size(), 1u);
  EXPECT_EQ(physics->GetWorld().GetContactGenerators()[0], first.get());
  // A use count of 1 shows the facade kept no share of the refused generator.
  EXPECT_EQ(second.use_count(), 1);

  DestroyEvent(7);
  EXPECT_TRUE(physics->GetWorld().GetContactGenerators().empty());
  // Destroying actor 7 removes the first generator and releases the facade's share.
  EXPECT_EQ(first.use_count(), 1);
}

TEST_F(XPhysicsTest, SecondForceGeneratorForAnActorIsRefused) {
  Particle particle;
  Announce(1, &particle);
  auto first = std::make_shared<ParticleGravity>(XMFLOAT3(0.0f, -1.0f, 0.0f));
  auto second = std::make_shared<ParticleGravity>(XMFLOAT3(0.0f, -2.0f, 0.0f));
  Announce(7, first);
  Announce(7, second);

  // Only the first gravity registers, with actor 1's particle. The second gets no registration and
  // no share is kept.
  EXPECT_EQ(RegistrationsOf(*physics, second.get()), 0);
  EXPECT_EQ(second.use_count(), 1);
  DestroyEvent(7);
  EXPECT_TRUE(physics->GetWorld().GetForceRegistry().GetRegistrations().empty());
}

TEST_F(XPhysicsTest, SecondParticleForAnActorAndAParticleOfTwoActorsAreRefused) {
  Particle first;
  Particle second;
  Announce(1, &first);
  // Both refusals leave the first mapping in place: a second particle for actor 1, and the same
  // particle under actor 2.
  Announce(1, &second);
  Announce(2, &first);

  ASSERT_EQ(physics->GetWorld().GetParticles(), std::vector<Particle*>{&first});
  EXPECT_EQ(physics->VGetParticleActorId(&first), 1u);
  EXPECT_EQ(physics->VGetParticleActorId(&second), 0u);

  // The pointer removal, as a particle component's destructor does it, takes the right one.
  physics->VRemoveParticleByPointer(&first);
  EXPECT_TRUE(physics->GetWorld().GetParticles().empty());
}

TEST_F(XPhysicsTest, RegistrationByActorIdReadsTheActorsComponents) {
  auto actor = Build(Transform(0, -1, 0) + kParticle + kDownGravity + kGroundPlane);
  const ActorId id = actor->GetId();
  Particle* particle = ComponentOf<ParticleComponent>(actor)->VGetParticle();
  // Only listeners hear the destroy event. The test still holds the actor, so its components
  // remain for lookup by id.
  DestroyEvent(id);
  ASSERT_TRUE(physics->GetWorld().GetParticles().empty());

  physics->VAddParticle(id);
  physics->VAddContactGenerator(id);
  physics->VAddForceGenerator(id);
  // An id with no actor adds nothing.
  physics->VAddParticle(42);

  EXPECT_EQ(physics->GetWorld().GetParticles(), std::vector<Particle*>{particle});
  EXPECT_EQ(physics->GetWorld().GetContactGenerators().size(), 1u);
  // One registration, because only this actor's particle is present when its force generator is
  // added.
  EXPECT_EQ(physics->GetWorld().GetForceRegistry().GetRegistrations().size(), 1u);
}

class XPhysicsWithoutLogicPhysicsTest : public PhysicsLogicTest {
 protected:
  // Starts the engine with false instead of the default. The test below expects no listener to
  // answer these four events once its own facade is gone.
  void SetUp() override { StartEngine(false); }
};

TEST_F(XPhysicsWithoutLogicPhysicsTest, FacadeListensFromConstructionToDestruction) {
  IEventManager* events = CurrentEventManager();
  Particle particle;
  const std::vector<std::shared_ptr<IEventData>> all = {
      std::make_shared<EvtData_New_Particle_Component>(1, &particle),
      std::make_shared<EvtData_Destroy_Actor>(1),
      std::make_shared<EvtData_New_Particle_Contact_Generator>(1, nullptr),
      std::make_shared<EvtData_New_Particle_Force_Generator>(1, nullptr),
  };
  auto facade = std::make_unique<XPhysics>();
  EXPECT_TRUE(facade->VPrepare());
  // Each dispatch returns true, meaning a listener took the event. The null-generator events count
  // as delivered even though they register nothing.
  for (const auto& event : all) EXPECT_TRUE(events->VDispatchNow(event)) << event->VGetTypeName();

  facade.reset();

  // After the facade is destroyed, no listener takes any of the four events.
  for (const auto& event : all) EXPECT_FALSE(events->VDispatchNow(event)) << event->VGetTypeName();
}

}  // namespace

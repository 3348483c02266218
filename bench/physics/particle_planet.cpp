/*
 * Runs the planet scene on the engine's particle simulation and fills the same PlanetResult as the
 * Bullet version. Particles take the scene's mass, damping, radius and start position, are
 * registered with a FakeEnginePhysics by id, and share one gravity generator pulling toward the
 * origin. Ground and sphere-sphere contacts come from two generators, each wrapped in a counter
 * before it joins the world. Only VStepPhysics is timed; centres are read after each step for the
 * penetration figures.
 */
#include "bench/physics/particle_planet.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "physics/geo_ground_contacts.h"
#include "physics/particle.h"
#include "physics/particle_geo_gravity.h"
#include "physics/particle_simulation.h"
#include "physics/particle_sphere_contact.h"
#include "tests/physics/fake_engine_physics.h"

using namespace DirectX;

namespace {

// Counts the records another generator writes, for the contacts-per-step figure.
class CountingContacts : public ParticleContactGenerator {
 public:
  // Holds a reference, so the wrapped generator must outlive the wrapper.
  explicit CountingContacts(ParticleContactGenerator& inner) : m_inner(inner) {}

  // Forwards to the wrapped generator and adds the number of records it wrote to the running
  // total.
  unsigned VFillContacts(ParticleContactRecord* next, unsigned limit) override {
    const unsigned written = m_inner.VFillContacts(next, limit);
    total += written;
    return written;
  }

  unsigned long long total = 0;

 private:
  ParticleContactGenerator& m_inner;
};

}  // namespace

PlanetResult RunParticlePlanet(const PlanetScene& scene, unsigned maxContacts, unsigned iterations) {
  ParticleSimulation world(maxContacts, iterations);
  FakeEnginePhysics physics(world);

  // Sized once and never resized: the physics, the force registry and the contact generators keep
  // pointers to these particles, and a reallocation would leave those pointers dangling.
  std::vector<Particle> particles(scene.starts.size());
  for (std::size_t i = 0; i < particles.size(); ++i) {
    Particle& particle = particles[i];
    particle.SetMass(1.0f);
    particle.SetDamping(PlanetScene::kDamping);
    particle.SetRadius(PlanetScene::kSphereRadius);
    particle.SetCanSleep(true);
    particle.SetAwake(true);
    particle.SetPosition(scene.starts[i]);
    // Ids run from 1 to n in start order.
    physics.Register(static_cast<ActorId>(i + 1), &particle);
  }

  // One generator, centred on the origin, serves every particle.
  ParticleGeoGravity gravity(XMFLOAT3(0.0f, 0.0f, 0.0f), PlanetScene::kGravity);
  for (Particle& particle : particles) world.GetForceRegistry().Add(&particle, &gravity);

  GeoGroundContacts ground(XMFLOAT3(0.0f, 0.0f, 0.0f), PlanetScene::kPlanetRadius, PlanetScene::kRestitution, &physics);
  ParticleSphereContact spheres;
  // Takes the particle list only after the loop above has registered every particle.
  spheres.SetParticles(physics.VGetParticles());
  CountingContacts countedGround(ground);
  CountingContacts countedSpheres(spheres);
  // Only the wrappers join the world, so each inner generator is reached once per step through its
  // counter.
  world.GetContactGenerators().push_back(&countedGround);
  world.GetContactGenerators().push_back(&countedSpheres);

  PlanetResult result;
  std::vector<XMFLOAT3> centres(particles.size());
  std::chrono::steady_clock::duration busy{0};
  for (int step = 0; step < PlanetScene::kSteps; ++step) {
    const auto start = std::chrono::steady_clock::now();
    physics.VStepPhysics(PlanetScene::kStep);
    busy += std::chrono::steady_clock::now() - start;

    for (std::size_t i = 0; i < particles.size(); ++i) centres[i] = particles[i].GetPosition();
    result.finalPenetration = DeepestPenetration(centres);
    result.worstPenetration = std::max(result.worstPenetration, result.finalPenetration);
  }

  result.secondsPerStep = std::chrono::duration<double>(busy).count() / PlanetScene::kSteps;
  // Records from both generators over all steps, divided by the step count.
  result.contactsPerStep = static_cast<double>(countedGround.total + countedSpheres.total) / PlanetScene::kSteps;
  result.asleep = static_cast<int>(
      std::count_if(particles.begin(), particles.end(), [](const Particle& p) { return !p.IsAwake(); }));
  result.insidePlanet = CountInsidePlanet(centres);
  return result;
}

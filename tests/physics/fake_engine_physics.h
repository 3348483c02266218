/*
 * Register appends a particle pointer to the wrapped world's own list and maps it to an actor id,
 * so contact generators reading VGetParticles see it at once, including generators made earlier.
 * Stepping clears every force before simulating. The add, remove and sync hooks by actor id do
 * nothing. Particles are not owned, and the world passed in must outlive the facade.
 */
#pragma once
// A physics facade over one particle world, enough for the contact generators:
// the world's particle list and the actor id of each particle.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "actors/i_engine_physics.h"
#include "physics/particle_simulation.h"

class FakeEnginePhysics : public IEnginePhysics {
 public:
  explicit FakeEnginePhysics(ParticleSimulation& world) : m_world(world) {}

  void Register(ActorId id, Particle* particle) {
    m_world.GetParticles().push_back(particle);
    m_actorByParticle[particle] = id;
  }

  bool VPrepare() override { return true; }
  void VStepPhysics(float dt) override {
    m_world.ClearAllForces();
    m_world.Simulate(dt);
  }
  void VSyncTransforms() override {}
  void VAddParticle(ActorId) override {}
  std::vector<Particle*>* VGetParticles() override { return &m_world.GetParticles(); }
  void VRemoveParticle(ActorId) override {}
  // Erases every copy of the pointer from the list; its actor id stays in the map.
  void VRemoveParticleByPointer(Particle* particle) override { std::erase(m_world.GetParticles(), particle); }
  ActorId VGetParticleActorId(Particle* particle) override {
    const auto found = m_actorByParticle.find(particle);
    // A particle that was never registered maps to actor id 0.
    return found == m_actorByParticle.end() ? 0 : found->second;
  }
  void VAddContactGenerator(ActorId) override {}
  void VRemoveContactGenerator(ActorId) override {}
  void VAddForceGenerator(ActorId) override {}
  void VRemoveForceGenerator(ActorId) override {}

 private:
  ParticleSimulation& m_world;
  std::unordered_map<Particle*, ActorId> m_actorByParticle;
};

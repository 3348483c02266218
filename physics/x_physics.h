#pragma once
// The game's physics: one particle world whose particles and generators belong
// to actors. Components announce them by triggered events when their actor is
// built; the facade registers them, forgets them when the actor is destroyed,
// and after each step writes every moved particle back into its actor's
// transform and queues a move event so that the scene follows.
#include <memory>
#include <unordered_map>
#include <vector>

#include "actors/i_engine_physics.h"
#include "events/event_pool.h"
#include "events/evt_data_move_actor.h"
#include "events/i_event_data.h"
#include "events/id_types.h"
#include "physics/particle_simulation.h"

class ParticleContactGenerator;
class ParticleForceGenerator;

class XPhysics : public IEnginePhysics {
 public:
  static constexpr unsigned kMaxContacts = 1024;
  static constexpr unsigned kSolverIterations = 16;

  // Subscribes the four listeners with the global event manager.
  XPhysics();
  // Unsubscribes them in the same order.
  ~XPhysics() override;
  XPhysics(const XPhysics&) = delete;
  XPhysics& operator=(const XPhysics&) = delete;

  bool VPrepare() override { return true; }
  void VStepPhysics(float dt) override;
  void VSyncTransforms() override;

  // Registration by actor id, read from the actor's physics components.
  void VAddParticle(ActorId id) override;
  std::vector<Particle*>* VGetParticles() override { return &m_world.GetParticles(); }
  void VRemoveParticle(ActorId id) override;
  void VRemoveParticleByPointer(Particle* particle) override;
  // 0 for a particle that is not registered.
  ActorId VGetParticleActorId(Particle* particle) override;

  void VAddContactGenerator(ActorId id) override;
  void VRemoveContactGenerator(ActorId id) override;
  void VAddForceGenerator(ActorId id) override;
  void VRemoveForceGenerator(ActorId id) override;

  void OnNewParticleComponent(std::shared_ptr<IEventData> event);
  void OnDestroyActor(std::shared_ptr<IEventData> event);
  void OnNewContactGenerator(std::shared_ptr<IEventData> event);
  void OnNewForceGenerator(std::shared_ptr<IEventData> event);

  const ParticleSimulation& GetWorld() const { return m_world; }

 private:
  // Moves are sent every frame for every moving particle.
  EventPool<EvtData_Move_Actor> m_moveEvents;
  // An actor has at most one of each, and a particle belongs to one actor: a
  // second announcement is refused, so the world's lists never hold anything
  // the maps could not take out again.
  void RegisterParticle(ActorId id, Particle* particle);
  void RegisterContactGenerator(ActorId id, std::shared_ptr<ParticleContactGenerator> generator);
  void RegisterForceGenerator(ActorId id, std::shared_ptr<ParticleForceGenerator> generator);

  ParticleSimulation m_world;
  std::unordered_map<ActorId, Particle*> m_particleByActor;
  std::unordered_map<Particle*, ActorId> m_actorByParticle;
  std::unordered_map<ActorId, std::shared_ptr<ParticleContactGenerator>> m_contactGeneratorByActor;
  std::unordered_map<ActorId, std::shared_ptr<ParticleForceGenerator>> m_forceGeneratorByActor;
  bool m_subscribed = false;
};

#pragma once
// The physics as the rest of the engine sees it: one object, owned by the game
// logic, stepped once per frame, that keeps the actors' transforms in line
// with their particles. Physics components and contact generators reach the
// physics only through this interface.
#include <vector>

#include "events/id_types.h"

class Particle;

class IEnginePhysics {
 public:
  virtual ~IEnginePhysics() = default;

  virtual bool VPrepare() = 0;
  virtual void VStepPhysics(float dt) = 0;
  virtual void VSyncTransforms() = 0;

  virtual void VAddParticle(ActorId id) = 0;
  // The same list object for the facade's whole life, so a holder of the
  // pointer sees later registrations and removals.
  virtual std::vector<Particle*>* VGetParticles() = 0;
  virtual void VRemoveParticle(ActorId id) = 0;
  virtual void VRemoveParticleByPointer(Particle* particle) = 0;
  virtual ActorId VGetParticleActorId(Particle* particle) = 0;

  virtual void VAddContactGenerator(ActorId id) = 0;
  virtual void VRemoveContactGenerator(ActorId id) = 0;
  virtual void VAddForceGenerator(ActorId id) = 0;
  virtual void VRemoveForceGenerator(ActorId id) = 0;
};

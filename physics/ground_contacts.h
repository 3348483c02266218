#pragma once
// A flat ground plane at height groundLevel under every particle registered
// with the physics facade.
#include "physics/particle_contact_generator.h"

class IEnginePhysics;

class GroundContacts : public ParticleContactGenerator {
 public:
  GroundContacts(float groundLevel, float restitution, IEnginePhysics* physics);

  unsigned VFillContacts(ParticleContactRecord* next, unsigned limit) override;

 private:
  float m_groundLevel;
  float m_restitution;
  IEnginePhysics* m_physics;
};

#pragma once
// A spherical ground of radius groundLevel around a centre point, under every
// particle registered with the physics facade: the surface of a small planet.
#include "physics/particle_contact_generator.h"
#include "platform/math/directx_math.h"

class IEnginePhysics;

class GeoGroundContacts : public ParticleContactGenerator {
 public:
  GeoGroundContacts(const DirectX::XMFLOAT3& centre, float groundLevel, float restitution, IEnginePhysics* physics);
  GeoGroundContacts(DirectX::FXMVECTOR centre, float groundLevel, float restitution, IEnginePhysics* physics);

  unsigned VFillContacts(ParticleContactRecord* next, unsigned limit) override;

 private:
  float m_groundLevel;
  float m_restitution;
  DirectX::XMFLOAT3 m_centre;
  IEnginePhysics* m_physics;
};

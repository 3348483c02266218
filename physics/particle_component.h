#pragma once
// Gives an actor a point mass. The particle sits at the actor's position when
// the actor is complete and is then announced to the physics facade, which
// steps it and writes its position back into the actor's transform.
#include <string>
#include <vector>

#include "actors/actor_component.h"
#include "physics/particle.h"

class IEnginePhysics;

class ParticleComponent : public ActorComponent {
 public:
  static const std::string g_Name;
  // The child elements its reader knows, each as its path below the component's element.
  static const std::vector<std::string> g_SettingElements;

  // Mass 1, damping 0.9, radius 1, awake and allowed to sleep, at the origin.
  ParticleComponent();
  // Takes the particle out of the facade, which must never keep a pointer to it.
  ~ParticleComponent() override;

  // False when the game logic has no physics facade.
  bool VReadXml(TiXmlElement* element) override;
  void VAfterBuild() override;
  void VUpdate(float elapsedSeconds) override {}
  // Writes nothing.
  TiXmlElement* VWriteXml() override { return nullptr; }
  const std::string& VGetComponentName() const override { return g_Name; }

  virtual Particle* VGetParticle() { return &m_particle; }
  virtual const Particle* VGetParticle() const { return &m_particle; }

 private:
  // Each setting that is there and gives a number; one outside its sense is said.
  void ReadMass(const TiXmlElement* element);
  void ReadDamping(const TiXmlElement* element);
  void ReadRadius(const TiXmlElement* element);

  Particle m_particle;
  IEnginePhysics* m_physics = nullptr;
};

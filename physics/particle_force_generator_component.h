#pragma once
// Puts one force generator, chosen by its type name, into the physics: a
// constant gravity whose acceleration is the actor's position times the
// gravity value, or a pull of the gravity value toward the actor's position.
// The generator is made when the actor is complete and handed to the physics
// facade by a triggered event; it acts only on the particles registered before
// it, so a level lists its gravity actor after the actors it is to pull.
#include <memory>
#include <string>
#include <vector>

#include "actors/actor_component.h"

class ParticleForceGenerator;

class ParticleForceGeneratorComponent : public ActorComponent {
 public:
  static const std::string g_Name;
  // The child elements its reader knows, each as its path below the component's element.
  static const std::vector<std::string> g_SettingElements;

  ParticleForceGeneratorComponent() = default;
  // Releases only this share: the facade lets go on the actor's destroy event.
  ~ParticleForceGeneratorComponent() override;

  bool VReadXml(TiXmlElement* element) override;
  void VAfterBuild() override;
  void VUpdate(float elapsedSeconds) override {}
  // Writes nothing.
  TiXmlElement* VWriteXml() override { return nullptr; }
  const std::string& VGetComponentName() const override { return g_Name; }

  // Empty before the actor is complete, and for a type name that makes nothing.
  std::shared_ptr<ParticleForceGenerator> GetGenerator() const { return m_generator; }
  float GetGravity() const { return m_gravity; }

 private:
  std::shared_ptr<ParticleForceGenerator> MakeGenerator() const;

  std::shared_ptr<ParticleForceGenerator> m_generator;
  float m_gravity = 9.8f;
  std::string m_typeName;
};

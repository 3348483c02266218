#pragma once
// Puts one contact generator, chosen by its type name, into the physics: a
// ground plane, a ground sphere around the actor, resolved sphere contacts
// between particles, or sphere contacts reported to the game as events. The
// generator is made when the actor is complete, from the actor's position at
// that moment, and handed to the physics facade by a triggered event.
#include <memory>
#include <string>
#include <vector>

#include "actors/actor_component.h"

class ParticleContactGenerator;

class ParticleContactGeneratorComponent : public ActorComponent {
 public:
  static const std::string g_Name;
  // The child elements its reader knows, each as its path below the component's element.
  static const std::vector<std::string> g_SettingElements;

  ParticleContactGeneratorComponent() = default;
  // Releases only this share: the facade lets go on the actor's destroy event.
  ~ParticleContactGeneratorComponent() override;

  bool VReadXml(TiXmlElement* element) override;
  void VAfterBuild() override;
  void VUpdate(float elapsedSeconds) override {}
  // Writes nothing.
  TiXmlElement* VWriteXml() override { return nullptr; }
  const std::string& VGetComponentName() const override { return g_Name; }

  // Empty before the actor is complete, and for a type name that makes nothing.
  std::shared_ptr<ParticleContactGenerator> GetGenerator() const { return m_generator; }
  const std::string& GetTypeName() const { return m_typeName; }
  float GetGroundLevel() const { return m_groundLevel; }

 private:
  std::shared_ptr<ParticleContactGenerator> MakeGenerator() const;

  std::shared_ptr<ParticleContactGenerator> m_generator;
  std::string m_typeName = "NoName";
  // Height of the ground plane, or radius of the ground sphere.
  float m_groundLevel = 0.0f;
  float m_restitution = 0.2f;
};

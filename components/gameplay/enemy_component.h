#pragma once
// Marks an actor as an enemy and, while the level runs, drives it toward the
// actor named as its target: a constant push on its particle, or one world unit
// per second for an actor without a particle.
#include <string>
#include <vector>

#include "actors/actor_component.h"

class EnemyComponent : public ActorComponent {
 public:
  static const std::string g_Name;
  // The child elements its reader knows, each as its path below the component's element.
  static const std::vector<std::string> g_SettingElements;

  EnemyComponent() = default;

  // Always true.
  bool VReadXml(TiXmlElement* element) override;
  // The pursuit step, with the frame's full elapsed time.
  void VUpdate(float elapsedSeconds) override;
  // Says a name that finds no actor of the level, or its own actor.
  void VAfterLevelBuilt(BaseEngineLogic& logic) override;
  TiXmlElement* VWriteXml() override { return nullptr; }
  const std::string& VGetComponentName() const override { return g_Name; }

  const std::string& GetEnemyTarget() const { return m_target; }

 private:
  std::string m_target = "NoTarget";
  // Where the content gave the target; empty while it is the default.
  std::string m_targetWhere;
  float m_force = 100.0f;
};

#pragma once
// A character's game statistics: health, the number of hearts its markers show,
// the drops it has collected, and a danger flag that says, while the level runs,
// whether any enemy is within the danger radius of the actor that enemy chases.
#include <string>
#include <vector>

#include "actors/actor_component.h"

class BaseEngineLogic;

class CharacterStatsComponent : public ActorComponent {
 public:
  static const std::string g_Name;
  // The child elements its reader knows, each as its path below the component's element.
  static const std::vector<std::string> g_SettingElements;

  CharacterStatsComponent() = default;

  // Always true. A "Danger" element switches the danger test on, whatever its text.
  bool VReadXml(TiXmlElement* element) override;
  // The danger test; the flag keeps its value while the level is not running.
  void VUpdate(float elapsedSeconds) override;
  TiXmlElement* VWriteXml() override { return nullptr; }
  const std::string& VGetComponentName() const override { return g_Name; }

  // Nothing clamps the counts but the int range itself. Answer the new value.
  int AddHealth(int delta);
  int AddDrops(int delta);

  int GetHealth() const { return m_health; }
  int GetTotalHealth() const { return m_totalHealth; }
  bool GetDanger() const { return m_danger; }
  int GetDrops() const { return m_drops; }
  void SetTotalHealth(int totalHealth) { m_totalHealth = totalHealth; }

 private:
  bool IsAnyEnemyNearItsTarget(BaseEngineLogic& logic) const;

  int m_health = 1;
  int m_totalHealth = 1;
  bool m_danger = false;
  bool m_dangerEnabled = false;
  float m_dangerRadius = 1.0f;
  int m_drops = 0;
};

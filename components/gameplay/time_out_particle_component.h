#pragma once
// Releases an actor's particle at a set game time: from the first update at or
// after "SleepUntil" on, every later update wakes the particle, so the physics
// world moves it. Acts in every logic state.
#include <string>
#include <vector>

#include "actors/actor_component.h"

class TimeOutParticleComponent : public ActorComponent {
 public:
  static const std::string g_Name;
  // The child elements its reader knows, each as its path below the component's element.
  static const std::vector<std::string> g_SettingElements;

  TimeOutParticleComponent() = default;

  // Always true.
  bool VReadXml(TiXmlElement* element) override;
  void VUpdate(float elapsedSeconds) override;
  TiXmlElement* VWriteXml() override { return nullptr; }
  const std::string& VGetComponentName() const override { return g_Name; }

  float GetSleepUntil() const { return m_sleepUntil; }
  // Set once the game time has reached the release time; never cleared.
  bool HasFired() const { return m_fired; }

 private:
  float m_sleepUntil = 0.0f;
  bool m_fired = false;
};

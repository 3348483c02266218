#pragma once
// Turns an actor with a mesh into an on-screen message: from its start time
// (game time, counted from the start of the level) it keeps the mesh a fixed
// distance in front of the camera, facing the way the camera faces, and shows
// it for a set duration or, with a "win" or "lose" condition, once the target
// actor's health says so, for the rest of the game.
#include <string>
#include <vector>

#include "actors/actor_component.h"

class MemoComponent : public ActorComponent {
 public:
  static const std::string g_Name;
  // The child elements its reader knows, each as its path below the component's element.
  static const std::vector<std::string> g_SettingElements;

  MemoComponent() = default;

  // "StartTime", "Duration", "Distance", "Condition" (its presence makes the
  // memo conditional), "Target"; absent or unreadable entries keep their values.
  bool VReadXml(TiXmlElement* element) override;
  // Says a target that finds no actor of the level, for a memo with a condition.
  void VAfterLevelBuilt(BaseEngineLogic& logic) override;
  void VUpdate(float elapsedSeconds) override;
  TiXmlElement* VWriteXml() override { return nullptr; }
  const std::string& VGetComponentName() const override { return g_Name; }

  float GetStartTime() const { return m_startTime; }
  float GetDuration() const { return m_duration; }
  float GetDistance() const { return m_distance; }
  bool HasCondition() const { return m_hasCondition; }
  const std::string& GetCondition() const { return m_condition; }
  const std::string& GetTarget() const { return m_target; }

 private:
  // The owner's transform set to face along the camera, `m_distance` in front
  // of it; false when there is no transform or no camera to place it by.
  bool PlaceInFrontOfCamera();
  // Whether the condition holds now; empty when the target or its statistics are missing.
  int ConditionHolds() const;

  float m_startTime = 0.0f;
  float m_duration = 0.0f;
  float m_distance = 0.0f;
  bool m_hasCondition = false;
  std::string m_condition;
  std::string m_target;
  // Where the content gave the target; empty while it has none.
  std::string m_targetWhere;
};

#pragma once
// Ties its actor to the spawn area of the actor named by "RelateTo": once the
// level is built the actor is placed at a random point of that area, and the
// contact rules respawn it there. The first placement leaves a sleeping particle
// asleep; a respawn always wakes it.
#include <string>
#include <vector>

#include "actors/actor_component.h"

class SpawnComponent;

class SpawnRelationComponent : public ActorComponent {
 public:
  static const std::string g_Name;
  // The child elements its reader knows, each as its path below the component's element.
  static const std::vector<std::string> g_SettingElements;

  SpawnRelationComponent() = default;

  // Always true.
  bool VReadXml(TiXmlElement* element) override;
  // Hands the first placement to the logic's processes, which run it once every
  // actor of the level exists.
  void VAfterBuild() override;
  // Says a name that finds no actor of the level, or its own actor.
  void VAfterLevelBuilt(BaseEngineLogic& logic) override;
  TiXmlElement* VWriteXml() override { return nullptr; }
  const std::string& VGetComponentName() const override { return g_Name; }

  // Moves the particle (or, without one, the transform) to a new spawn point;
  // the particle's awake state and velocity stay. Always true.
  bool PlaceAtSpawn();
  // Wakes the particle, then moves it as PlaceAtSpawn does.
  void Respawn();

  const std::string& GetRelateTo() const { return m_relateTo; }

 private:
  // The spawn area and whether this actor has something to move; false moves nothing.
  bool FindSpawnArea(std::shared_ptr<SpawnComponent>& spawn) const;
  void MoveTo(bool wake);

  std::string m_relateTo = "NoRelation";
  // Where the content gave the related actor; empty while it is the default.
  std::string m_relateToWhere;
};

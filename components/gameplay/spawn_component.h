#pragma once
// Makes its actor a spawn area: hands out random points in the cube of half-edge
// "SpawnRadius" around the actor's position. Its generator starts from seed 1 and
// is never reseeded, so every run of the game places actors the same way.
#include <string>
#include <vector>

#include "actors/actor_component.h"
#include "actors/random_source.h"
#include "platform/math/directx_math.h"

class SpawnComponent : public ActorComponent {
 public:
  static const std::string g_Name;
  // The child elements its reader knows, each as its path below the component's element.
  static const std::vector<std::string> g_SettingElements;

  SpawnComponent() = default;

  // Always true.
  bool VReadXml(TiXmlElement* element) override;
  TiXmlElement* VWriteXml() override { return nullptr; }
  const std::string& VGetComponentName() const override { return g_Name; }

  // A new point (x, y, z, 1); three draws each. An actor without a transform
  // spreads its points around the origin.
  DirectX::XMVECTOR GetSpawnPosition();
  DirectX::XMFLOAT3 GetSpawnPoint();
  DirectX::XMFLOAT4 GetSpawnPoint4();

  float GetSpawnRadius() const { return m_spawnRadius; }

 private:
  float m_spawnRadius = 1.0f;
  RandomSource m_random;
};

/*
 * Implements the spawn area: it reads the radius, then turns three generator draws into a point
 * offset from the owner's position on each axis. The point is returned as a vector or stored as a
 * three- or four-float point.
 */
#include "components/gameplay/spawn_component.h"

#include <tinyxml.h>

#include "actors/transform_component.h"
#include "components/gameplay/gameplay_lookup.h"
#include "engine/content_xml.h"

using namespace DirectX;

const std::string SpawnComponent::g_Name = "SpawnComponent";
const std::vector<std::string> SpawnComponent::g_SettingElements = {"SpawnRadius"};

bool SpawnComponent::VReadXml(TiXmlElement* element) {
  content_xml::ReadChildFloat(element, "SpawnRadius", m_spawnRadius);
  return true;
}

XMVECTOR SpawnComponent::GetSpawnPosition() {
  // Drawn in this order whatever happens next: the sequence is part of the level's layout.
  const float rx = (m_random.NextFloat() - 0.5f) * 2.0f;
  // Each draw is shifted and doubled, so a draw of 0.75 becomes 0.5 and, with a radius of 2, an
  // offset of 1 on that axis.
  const float ry = (m_random.NextFloat() - 0.5f) * 2.0f;
  const float rz = (m_random.NextFloat() - 0.5f) * 2.0f;

  XMFLOAT3 centre{0.0f, 0.0f, 0.0f};
  if (const auto transform = gameplay::ComponentOf<TransformComponent>(GetOwner())) centre = transform->GetPosition();
  return XMVectorSet(centre.x + rx * m_spawnRadius, centre.y + ry * m_spawnRadius, centre.z + rz * m_spawnRadius,
                     1.0f);
}

XMFLOAT3 SpawnComponent::GetSpawnPoint() {
  XMFLOAT3 point;
  XMStoreFloat3(&point, GetSpawnPosition());
  return point;
}

// Keeps the w = 1 of the vector; GetSpawnPoint drops it.
XMFLOAT4 SpawnComponent::GetSpawnPoint4() {
  XMFLOAT4 point;
  XMStoreFloat4(&point, GetSpawnPosition());
  return point;
}

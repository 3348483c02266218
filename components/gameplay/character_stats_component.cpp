/*
 * Reads a character's health, total health and danger settings from level XML, keeps health and
 * drop counts, and on each update sets the danger flag when Danger was configured. VUpdate asks
 * the running logic for actors with an EnemyComponent, and IsAnyEnemyNearItsTarget measures each
 * one's distance to its named target, so the flag is true while any enemy is within DangerRadius
 * of its target.
 */
#include "components/gameplay/character_stats_component.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "actors/base_engine_logic.h"
#include "actors/transform_component.h"
#include "components/gameplay/enemy_component.h"
#include "components/gameplay/gameplay_lookup.h"
#include "components/gameplay/gameplay_xml.h"
#include "engine/content_xml.h"

using namespace DirectX;

const std::string CharacterStatsComponent::g_Name = "CharacterStatsComponent";
// The same four child names that VReadXml looks for.
const std::vector<std::string> CharacterStatsComponent::g_SettingElements = {"Health", "TotalHealth", "Danger",
                                                                             "DangerRadius"};

namespace {

// Signed overflow is undefined: a count pushed past the int range stays at its end.
int AddClamped(int value, int delta) {
  const std::int64_t sum = static_cast<std::int64_t>(value) + delta;
  // The sum is taken in 64 bits, where it cannot overflow: INT_MAX + 1 gives 2147483648, which the
  // clamp brings back to INT_MAX.
  return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

}  // namespace

// Always returns true, so no setting makes the read fail; out-of-range health only produces a
// notice.
bool CharacterStatsComponent::VReadXml(TiXmlElement* element) {
  // Kept as they are: how the level goes with them is the game's rules' business.
  if (content_xml::ReadChildInt(element, "Health", m_health) && m_health <= 0) {
    content_xml::Notice(element, content_xml::ChildLabel(element, "Health") + " is not above 0",
                        "it is kept, and the character starts without health");
  }
  if (content_xml::ReadChildInt(element, "TotalHealth", m_totalHealth) && m_totalHealth <= 0) {
    content_xml::Notice(element, content_xml::ChildLabel(element, "TotalHealth") + " is not above 0",
                        "it is kept, and a row of hearts is as long as the health");
  }
  if (const TiXmlElement* danger = element->FirstChildElement("Danger")) {
    // The Danger element's presence alone turns on the per-update check; its text only sets the
    // starting value, which is false when it has no text.
    m_dangerEnabled = true;
    const char* text = danger->GetText();
    m_danger = text != nullptr && gameplay_xml::IsTrueText(text);
  }
  content_xml::ReadChildFloat(element, "DangerRadius", m_dangerRadius);
  return true;
}

void CharacterStatsComponent::VUpdate(float elapsedSeconds) {
  if (!m_dangerEnabled) return;
  BaseEngineLogic* logic = gameplay::CurrentLogic();
  // Without a running logic the flag keeps its last value.
  if (logic == nullptr || logic->GetState() != LogicState_Running) return;

  // Being a static local, the id is looked up once, on the first call, and reused afterwards.
  static const ComponentTypeId kEnemyId = ActorComponent::ComponentIdFromName(EnemyComponent::g_Name);
  // A level that never had an enemy has no set to ask for.
  if (!logic->VHasActorsWithComponent(kEnemyId)) {
    m_danger = false;
    return;
  }
  m_danger = IsAnyEnemyNearItsTarget(*logic);
}

bool CharacterStatsComponent::IsAnyEnemyNearItsTarget(BaseEngineLogic& logic) const {
  static const ComponentTypeId kEnemyId = ActorComponent::ComponentIdFromName(EnemyComponent::g_Name);
  // Returns at the first enemy within range, so later enemies are not visited; actors without an
  // EnemyComponent are skipped.
  for (const ActorId id : logic.VGetActorsWithComponent(kEnemyId)) {
    const std::shared_ptr<Actor> enemy = LockWeak(logic.VFindActor(id));
    const std::shared_ptr<EnemyComponent> enemyComponent = gameplay::ComponentOf<EnemyComponent>(enemy);
    if (!enemyComponent) continue;
    const std::shared_ptr<Actor> target = LockWeak(logic.VGetActorByName(enemyComponent->GetEnemyTarget()));
    // Either end without a place in the world has no distance to measure.
    const auto enemyTransform = gameplay::ComponentOf<TransformComponent>(enemy);
    const auto targetTransform = gameplay::ComponentOf<TransformComponent>(target);
    if (!enemyTransform || !targetTransform) continue;

    // Only the offset's length matters: with DangerRadius 2, an enemy at distance 2 counts and one
    // at 2.01 does not.
    const XMVECTOR offset =
        XMVectorSubtract(targetTransform->GetPositionVector(), enemyTransform->GetPositionVector());
    // A NaN distance fails the comparison and does not count.
    if (XMVectorGetX(XMVector3Length(offset)) <= m_dangerRadius) return true;
  }
  return false;
}

int CharacterStatsComponent::AddHealth(int delta) {
  // Returns the value actually stored after clamping, not the unclamped sum.
  m_health = AddClamped(m_health, delta);
  return m_health;
}

int CharacterStatsComponent::AddDrops(int delta) {
  // Drops clamp the same way as health and return the stored count.
  m_drops = AddClamped(m_drops, delta);
  return m_drops;
}

#include "components/gameplay/spawn_relation_component.h"

#include <tinyxml.h>

#include <memory>

#include "actors/base_engine_logic.h"
#include "actors/transform_component.h"
#include "components/gameplay/gameplay_lookup.h"
#include "components/gameplay/gameplay_xml.h"
#include "components/gameplay/spawn_component.h"
#include "engine/content_xml.h"
#include "physics/particle_component.h"
#include "processes/exec_process.h"

const std::string SpawnRelationComponent::g_Name = "SpawnRelationComponent";
const std::vector<std::string> SpawnRelationComponent::g_SettingElements = {"RelateTo"};

bool SpawnRelationComponent::VReadXml(TiXmlElement* element) {
  if (gameplay_xml::ReadText(element, "RelateTo", m_relateTo)) m_relateToWhere = content_xml::Where(element);
  return true;
}

void SpawnRelationComponent::VAfterBuild() {
  BaseEngineLogic* logic = gameplay::CurrentLogic();
  if (logic == nullptr) return;
  // The process holds the actor weakly and finds this component again when it
  // runs: an actor destroyed before then has released its components, and the
  // placement is skipped instead of touching a component that is gone.
  const std::weak_ptr<Actor> owner = GetOwner();
  logic->StartProcess(std::make_shared<ExecProcess>([owner] {
    const auto self = gameplay::ComponentOf<SpawnRelationComponent>(LockWeak(owner));
    return self ? self->PlaceAtSpawn() : true;
  }));
}

void SpawnRelationComponent::VAfterLevelBuilt(BaseEngineLogic& logic) {
  gameplay::SayUnmatchedName(
      logic, *this,
      {m_relateToWhere, "RelateTo", m_relateTo,
       "kept: the actor is neither placed in a spawn area nor sent back to one until an actor of that name is built",
       "kept: the actor spawns around itself"});
}

bool SpawnRelationComponent::PlaceAtSpawn() {
  MoveTo(false);
  return true;
}

void SpawnRelationComponent::Respawn() { MoveTo(true); }

bool SpawnRelationComponent::FindSpawnArea(std::shared_ptr<SpawnComponent>& spawn) const {
  const std::shared_ptr<Actor> spawnActor = gameplay::FindActorByName(m_relateTo);
  spawn = gameplay::ComponentOf<SpawnComponent>(spawnActor);
  // An area without a place in the world has no centre to spread points around.
  return spawn && gameplay::ComponentOf<TransformComponent>(spawnActor);
}

void SpawnRelationComponent::MoveTo(bool wake) {
  std::shared_ptr<SpawnComponent> spawn;
  if (!FindSpawnArea(spawn)) return;

  const std::shared_ptr<Actor> owner = GetOwner();
  if (const auto particleComponent = gameplay::ComponentOf<ParticleComponent>(owner)) {
    Particle* particle = particleComponent->VGetParticle();
    if (wake) particle->SetAwake(true);
    particle->SetPosition(spawn->GetSpawnPoint());
    return;
  }
  if (const auto transform = gameplay::ComponentOf<TransformComponent>(owner)) {
    transform->SetPosition(spawn->GetSpawnPoint());
  }
}

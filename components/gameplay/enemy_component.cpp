/*
 * Reads an enemy's target name and push force, reports after the level is built a target that
 * matches no actor or the enemy itself, and on each running frame moves the enemy toward its
 * target. With a particle, the enemy gets a push of m_force along the unit direction and the
 * particle integrates it; without one, the transform steps along that direction. A frame with no
 * running level, no target or a missing transform does nothing.
 */
#include "components/gameplay/enemy_component.h"

#include <tinyxml.h>

#include <memory>

#include "actors/transform_component.h"
#include "components/gameplay/gameplay_lookup.h"
#include "components/gameplay/gameplay_xml.h"
#include "engine/content_xml.h"
#include "physics/particle_component.h"

using namespace DirectX;

const std::string EnemyComponent::g_Name = "EnemyComponent";
const std::vector<std::string> EnemyComponent::g_SettingElements = {"EnemyTarget", "EnemyForce"};

bool EnemyComponent::VReadXml(TiXmlElement* element) {
  // The place is recorded only when the content gives a target, so SayUnmatchedName stays silent
  // for the default "NoTarget".
  if (gameplay_xml::ReadText(element, "EnemyTarget", m_target)) m_targetWhere = content_xml::Where(element);
  content_xml::ReadChildFloat(element, "EnemyForce", m_force);
  return true;
}

void EnemyComponent::VAfterLevelBuilt(BaseEngineLogic& logic) {
  gameplay::SayUnmatchedName(logic, *this,
                             {m_targetWhere, "EnemyTarget", m_target,
                              "kept: the enemy is pushed toward nobody until an actor of that name is built",
                              "kept: the enemy is pushed toward nobody"});
}

void EnemyComponent::VUpdate(float elapsedSeconds) {
  if (!gameplay::IsLevelRunning()) return;
  // Looked up every frame: a target created later is chased from then on.
  const std::shared_ptr<Actor> target = gameplay::FindActorByName(m_target);
  if (!target) return;

  const std::shared_ptr<Actor> owner = GetOwner();
  const auto ownTransform = gameplay::ComponentOf<TransformComponent>(owner);
  const auto targetTransform = gameplay::ComponentOf<TransformComponent>(target);
  // Without both places there is no direction to take.
  if (!ownTransform || !targetTransform) return;

  const XMVECTOR ownPosition = ownTransform->GetPositionVector();
  // A zero-length difference normalises to the zero vector: no push at the target.
  const XMVECTOR direction =
      XMVector3Normalize(XMVectorSubtract(targetTransform->GetPositionVector(), ownPosition));

  if (const auto particleComponent = gameplay::ComponentOf<ParticleComponent>(owner)) {
    Particle* particle = particleComponent->VGetParticle();
    // Cleared before adding, so the particle integrates only this frame's push of m_force along
    // the direction.
    particle->ClearForces();
    particle->AddForce(XMVectorScale(direction, m_force));
    particle->Integrate(elapsedSeconds);
    return;
  }
  // The direction has unit length, so the step is elapsedSeconds world units: a 0.016 s frame
  // moves 0.016 units.
  ownTransform->SetPositionVector(XMVectorAdd(ownPosition, XMVectorScale(direction, elapsedSeconds)));
}

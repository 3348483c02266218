/*
 * Files each of the nine gameplay component types with the given factory, one RegisterComponent
 * call per type, so actor content can name them.
 */
#include "components/register_gameplay_components.h"

#include "actors/actor_factory.h"
#include "components/character_stats_component.h"
#include "components/drop_component.h"
#include "components/enemy_component.h"
#include "components/memo_component.h"
#include "components/orientation_relation_component.h"
#include "components/pers_texture_anim_state_component.h"
#include "components/spawn_component.h"
#include "components/spawn_relation_component.h"
#include "components/time_out_particle_component.h"

// Keeps nothing of the factory; a type without a call here is not filed by this function.
void RegisterGameplayComponents(ActorFactory& factory) {
  factory.RegisterComponent<OrientationRelationComponent>();
  factory.RegisterComponent<CharacterStatsComponent>();
  factory.RegisterComponent<EnemyComponent>();
  factory.RegisterComponent<SpawnComponent>();
  factory.RegisterComponent<SpawnRelationComponent>();
  factory.RegisterComponent<DropComponent>();
  factory.RegisterComponent<PersTextureAnimStateComponent>();
  factory.RegisterComponent<TimeOutParticleComponent>();
  factory.RegisterComponent<MemoComponent>();
}

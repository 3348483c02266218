/*
 * Files each of the nine gameplay component types with the factory it is given, one
 * RegisterComponent call per type, so actor content can name any of them.
 */
#include "components/gameplay/register_gameplay_components.h"

#include "actors/actor_factory.h"
#include "components/gameplay/character_stats_component.h"
#include "components/gameplay/drop_component.h"
#include "components/gameplay/enemy_component.h"
#include "components/gameplay/memo_component.h"
#include "components/gameplay/orientation_relation_component.h"
#include "components/gameplay/pers_texture_anim_state_component.h"
#include "components/gameplay/spawn_component.h"
#include "components/gameplay/spawn_relation_component.h"
#include "components/gameplay/time_out_particle_component.h"

// Keeps no state of its own; a component type is filed only if it has a call here, whatever
// headers this file includes.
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

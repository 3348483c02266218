#pragma once
// Files the gameplay component types with an actor factory, under their names,
// so that actor files can name them. The game's logic calls it when it makes its
// factory.
class ActorFactory;

void RegisterGameplayComponents(ActorFactory& factory);

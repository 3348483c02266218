#pragma once
// Files the render component types, and the model component they draw from,
// with an actor factory under their names. The game's logic calls it when it
// makes its factory.
class ActorFactory;

void RegisterRenderComponents(ActorFactory& factory);

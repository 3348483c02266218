#pragma once
// The actor a movement controller drives: the one the game logic holds under
// the nearest actor id on the way up from the controlled node.
#include <memory>

class Actor;
class SceneNode;

// Empty when no actor has that id, or while there is no engine or logic.
std::shared_ptr<Actor> ControlledActor(SceneNode& node);

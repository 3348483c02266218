#pragma once
// A component that gives its actor something in the scene graph: the scene
// node it built, which the scenes add when the component announces it.
#include <memory>

#include "actors/actor_component.h"

class SceneNode;

class RenderComponentInterface : public ActorComponent {
 public:
  // The component's node, built on the first call; empty while it cannot be built.
  virtual std::shared_ptr<SceneNode> VGetSceneNode() = 0;
};

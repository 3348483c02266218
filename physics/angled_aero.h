#pragma once
// An aerodynamic surface meant to be turned against its body. How the angle
// enters the force is not decided yet, so for now it applies no force at all.
#include "physics/aero.h"

class AngledAero : public Aero {
 public:
  using Aero::Aero;

  void VUpdateForce(RigidBody* body, float duration) override {}
};

#pragma once
// Something that adds force or torque to one rigid body once per step. Bodies
// and generators are held by plain pointers; a generator owns nothing.
class RigidBody;

class ForceGenerator {
 public:
  virtual void VUpdateForce(RigidBody* body, float duration) = 0;

 protected:
  // Owners keep the concrete type; a generator is never deleted through this interface.
  ~ForceGenerator() = default;
};

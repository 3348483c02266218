#pragma once
// Which generator acts on which rigid body, applied in the order they were
// added. The same pair may be added more than once and then acts more than once.
#include <vector>

class ForceGenerator;
class RigidBody;

struct ForceRegistration {
  RigidBody* body = nullptr;
  ForceGenerator* fg = nullptr;

  bool operator==(const ForceRegistration& other) const = default;
};

class ForceRegistry {
 public:
  void Add(RigidBody* body, ForceGenerator* fg);
  // Takes out every registration of the pair; the others keep their order.
  void Remove(RigidBody* body, ForceGenerator* fg);
  void Clear();
  void ApplyAllForces(float duration);

 private:
  std::vector<ForceRegistration> m_registrations;
};

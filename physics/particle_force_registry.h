#pragma once
// Which force generator acts on which particle. The same pair may be listed
// more than once and then acts more than once; the registry does not watch its
// particles or generators, so whoever removes one also removes its pairs.
#include <vector>

class Particle;
class ParticleForceGenerator;

struct ParticleForceRegistration {
  Particle* particle = nullptr;
  ParticleForceGenerator* fg = nullptr;

  bool operator==(const ParticleForceRegistration& other) const = default;
};

class ParticleForceRegistry {
 public:
  void Add(Particle* particle, ParticleForceGenerator* fg);
  // Takes out every registration of the pair; the others keep their order.
  void Remove(Particle* particle, ParticleForceGenerator* fg);
  void Clear();
  void ApplyAllForces(float dt);

  const std::vector<ParticleForceRegistration>& GetRegistrations() const { return m_registrations; }

 private:
  std::vector<ParticleForceRegistration> m_registrations;
};

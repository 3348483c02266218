#pragma once
// Resolves a step's contacts by iteration, always the worst one first, since
// resolving one contact changes the others that share its particles.
class ParticleContactRecord;

class ParticleContactSolver {
 public:
  explicit ParticleContactSolver(unsigned iterations);

  void SetIterations(unsigned iterations) { m_iterations = iterations; }
  unsigned GetIterations() const { return m_iterations; }
  unsigned GetIterationsUsed() const { return m_iterationsUsed; }

  void SolveContacts(ParticleContactRecord* contacts, unsigned count, float dt);

 private:
  unsigned m_iterations;
  unsigned m_iterationsUsed = 0;
};

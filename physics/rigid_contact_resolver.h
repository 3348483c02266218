#pragma once
// Resolves a batch of rigid-body contacts in place: first interpenetration,
// then velocity, each time taking the worst contact and updating the others
// that share a body with it. Holds only its settings and the number of passes
// the last resolution made.
class RigidContact;

class RigidContactResolver {
 public:
  RigidContactResolver(unsigned iterations, float velocityEpsilon, float positionEpsilon);
  RigidContactResolver(unsigned velocityIterations, unsigned positionIterations, float velocityEpsilon,
                       float positionEpsilon);

  void SetIterations(unsigned velocityIterations, unsigned positionIterations);
  void SetIterations(unsigned iterations) { SetIterations(iterations, iterations); }
  void SetEpsilon(float velocityEpsilon, float positionEpsilon);

  bool IsValid() const;

  // Does nothing for an empty batch or an invalid resolver.
  void ResolveContacts(RigidContact* contacts, unsigned numContacts, float duration);

  void PrepareContacts(RigidContact* contacts, unsigned numContacts, float duration);
  void AdjustPositions(RigidContact* contacts, unsigned numContacts, float duration);
  void AdjustVelocities(RigidContact* contacts, unsigned numContacts, float duration);

  unsigned GetVelocityIterationsUsed() const { return m_velocityIterationsUsed; }
  unsigned GetPositionIterationsUsed() const { return m_positionIterationsUsed; }

 private:
  unsigned m_velocityIterations;
  unsigned m_positionIterations;
  float m_velocityEpsilon;
  float m_positionEpsilon;
  unsigned m_velocityIterationsUsed = 0;
  unsigned m_positionIterationsUsed = 0;
};

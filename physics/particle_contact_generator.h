#pragma once
// Finds the contacts of a step: writes a record for each into next[0],
// next[1], ... and answers how many it wrote; limit is the number of free
// records. Generators are owned through shared pointers by whoever makes
// them; particle worlds only point to them.
class ParticleContactRecord;

class ParticleContactGenerator {
 public:
  virtual unsigned VFillContacts(ParticleContactRecord* next, unsigned limit) = 0;

 protected:
  // Never deleted through this interface; owners keep the concrete type.
  ~ParticleContactGenerator() = default;
};

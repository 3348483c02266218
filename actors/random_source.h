#pragma once
// The system's pseudo-random numbers: a seeded 32-bit Mersenne Twister.
#include <cstdint>
#include <random>

class RandomSource {
 public:
  RandomSource();
  RandomSource(const RandomSource&) = delete;
  RandomSource& operator=(const RandomSource&) = delete;

  // Uniform in [0, 1): 1.0 itself never comes out.
  float NextFloat();
  // Uniform over 0 .. n-1; 0 for n == 0 without drawing.
  unsigned NextIndex(unsigned n);
  void SetSeed(unsigned seed);
  void ReseedFromDevice();
  unsigned GetSeed() const { return m_seed; }

 private:
  unsigned m_seed = 1;
  std::mt19937 m_engine;
  std::uniform_int_distribution<std::uint32_t> m_indexDistribution;
  std::random_device m_device;
};

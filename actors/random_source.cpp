#include "actors/random_source.h"

RandomSource::RandomSource() : m_engine(m_seed) {}

float RandomSource::NextFloat() {
  // The top 24 bits fill a float's mantissa exactly; a float distribution can
  // round its largest values up to 1.0, which callers must never see.
  return static_cast<float>(m_engine() >> 8) * (1.0f / 16777216.0f);
}

unsigned RandomSource::NextIndex(unsigned n) {
  if (n == 0) return 0;
  using Range = std::uniform_int_distribution<std::uint32_t>::param_type;
  return m_indexDistribution(m_engine, Range(0, n - 1));
}

void RandomSource::SetSeed(unsigned seed) {
  m_engine.seed(seed);
  m_seed = seed;
}

void RandomSource::ReseedFromDevice() { SetSeed(m_device()); }

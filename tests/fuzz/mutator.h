#pragma once
// Deterministic mutation of real content files for the loaders' fuzz tests. The
// generator is seeded with a fixed number, so every run tries the same inputs
// and a failure names an input that can be made again.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

class Mutator {
 public:
  // Tokens that mean something to the format under test ("<", "&#", "v ", ...):
  // inserting them reaches deeper into a text parser than random bytes do.
  explicit Mutator(std::uint32_t seed, std::vector<std::string> dictionary = {});

  // One to four mutations stacked on `seed`. The result is never longer than
  // twice the seed plus 256 bytes, so no input can grow without bound.
  Bytes Mutate(const Bytes& seed);

  // A number in [0, bound), from the same generator.
  std::size_t Below(std::size_t bound);

 private:
  void MutateOnce(Bytes& bytes, std::size_t limit);
  std::size_t Offset(const Bytes& bytes, bool inclusiveEnd);

  std::mt19937 m_random;
  std::vector<std::string> m_dictionary;
};

#include "tests/fuzz/mutator.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::uint8_t, 8> kInterestingBytes{0x00, 0xFF, 0x7F, 0x80, 0x01, 0x20, 0x0A, 0x3C};
// Sizes, counts and offsets a header may hold: zero, one, the edges of the
// signed and unsigned ranges, and numbers just past the limits a reader keeps.
constexpr std::array<std::uint32_t, 11> kInterestingWords{
    0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0xFFFFu, 0x10000u, 16385u, 65537u, 0x40000000u, 6u};

}  // namespace

Mutator::Mutator(std::uint32_t seed, std::vector<std::string> dictionary)
    : m_random(seed), m_dictionary(std::move(dictionary)) {}

std::size_t Mutator::Below(std::size_t bound) {
  if (bound == 0) return 0;
  return std::uniform_int_distribution<std::size_t>(0, bound - 1)(m_random);
}

std::size_t Mutator::Offset(const Bytes& bytes, bool inclusiveEnd) {
  const std::size_t range = bytes.size() + (inclusiveEnd ? 1 : 0);
  // Headers sit at the front: half the offsets fall in the first 128 bytes.
  if (Below(2) == 0) return Below(std::min<std::size_t>(range, 128));
  return Below(range);
}

Bytes Mutator::Mutate(const Bytes& seed) {
  Bytes bytes = seed;
  const std::size_t limit = seed.size() * 2 + 256;
  const std::size_t count = 1 + Below(4);
  for (std::size_t i = 0; i < count; ++i) MutateOnce(bytes, limit);
  return bytes;
}

void Mutator::MutateOnce(Bytes& bytes, std::size_t limit) {
  const std::size_t room = bytes.size() < limit ? limit - bytes.size() : 0;
  switch (Below(9)) {
    case 0:  // flip one bit
      if (!bytes.empty()) bytes[Offset(bytes, false)] ^= static_cast<std::uint8_t>(1u << Below(8));
      break;
    case 1:  // replace a byte with a random one
      if (!bytes.empty()) bytes[Offset(bytes, false)] = static_cast<std::uint8_t>(Below(256));
      break;
    case 2:  // replace a byte with an interesting one
      if (!bytes.empty()) bytes[Offset(bytes, false)] = kInterestingBytes[Below(kInterestingBytes.size())];
      break;
    case 3: {  // overwrite four bytes with an interesting little-endian word
      if (bytes.size() < 4) break;
      const std::size_t at = Offset(bytes, false) & ~std::size_t{3};
      const std::uint32_t word = kInterestingWords[Below(kInterestingWords.size())];
      for (std::size_t b = 0; b < 4 && at + b < bytes.size(); ++b) {
        bytes[at + b] = static_cast<std::uint8_t>(word >> (8 * b));
      }
      break;
    }
    case 4:  // cut the tail off
      bytes.resize(Below(bytes.size() + 1));
      break;
    case 5: {  // insert random or interesting bytes
      const std::size_t length = std::min<std::size_t>(1 + Below(16), room);
      Bytes inserted(length);
      const bool interesting = Below(2) == 0;
      for (std::uint8_t& b : inserted) {
        b = interesting ? kInterestingBytes[Below(kInterestingBytes.size())] : static_cast<std::uint8_t>(Below(256));
      }
      bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(Offset(bytes, true)), inserted.begin(), inserted.end());
      break;
    }
    case 6: {  // duplicate a chunk somewhere else
      if (bytes.empty()) break;
      const std::size_t from = Below(bytes.size());
      const std::size_t length = std::min({1 + Below(256), bytes.size() - from, room});
      const Bytes chunk(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                        bytes.begin() + static_cast<std::ptrdiff_t>(from + length));
      bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(Below(bytes.size() + 1)), chunk.begin(), chunk.end());
      break;
    }
    case 7: {  // remove a chunk
      if (bytes.empty()) break;
      const std::size_t from = Below(bytes.size());
      const std::size_t length = std::min(1 + Below(64), bytes.size() - from);
      bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                  bytes.begin() + static_cast<std::ptrdiff_t>(from + length));
      break;
    }
    default: {  // insert a token of the format
      if (m_dictionary.empty()) {
        if (!bytes.empty()) bytes[Below(bytes.size())] = static_cast<std::uint8_t>(Below(256));
        break;
      }
      const std::string& token = m_dictionary[Below(m_dictionary.size())];
      if (token.size() > room) break;
      bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(Below(bytes.size() + 1)), token.begin(), token.end());
      break;
    }
  }
}

/*
 * Packs and unpacks four 8-bit channels with r in the lowest byte. For example, packed 0x04030201
 * gives r 1, g 2, b 3, a 4.
 */
#include "engine/color.h"

Color::Color(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : m_rgba{r, g, b, a} {}

// Each cast keeps only the low eight bits, so each shift selects exactly one byte.
Color::Color(std::uint32_t packed)
    : m_rgba{static_cast<std::uint8_t>(packed), static_cast<std::uint8_t>(packed >> 8),
             static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 24)} {}

Color& Color::operator=(const Color& other) {
  if (this == &other) return *this;
  for (int i = 0; i < 4; ++i) m_rgba[i] = other.m_rgba[i];
  return *this;
}

std::uint32_t Color::Packed() const {
  return static_cast<std::uint32_t>(m_rgba[0]) | (static_cast<std::uint32_t>(m_rgba[1]) << 8) |
         (static_cast<std::uint32_t>(m_rgba[2]) << 16) | (static_cast<std::uint32_t>(m_rgba[3]) << 24);
}

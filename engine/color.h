#pragma once
// Four 8-bit channels r, g, b, a; as one 32-bit value r is the lowest byte.
#include <cstdint>

class Color {
 public:
  Color() = default;
  Color(std::uint8_t r, std::uint8_t g, std::uint8_t b) : Color(r, g, b, 255) {}
  Color(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
  explicit Color(std::uint32_t packed);
  Color(const Color&) = default;
  Color& operator=(const Color& other);

  bool operator==(const Color& other) const { return Packed() == other.Packed(); }
  bool operator!=(const Color& other) const { return !(*this == other); }

  std::uint8_t GetR() const { return m_rgba[0]; }
  std::uint8_t GetG() const { return m_rgba[1]; }
  std::uint8_t GetB() const { return m_rgba[2]; }
  std::uint8_t GetA() const { return m_rgba[3]; }
  void SetR(std::uint8_t r) { m_rgba[0] = r; }
  void SetG(std::uint8_t g) { m_rgba[1] = g; }
  void SetB(std::uint8_t b) { m_rgba[2] = b; }
  void SetA(std::uint8_t a) { m_rgba[3] = a; }
  std::uint32_t Packed() const;

 private:
  std::uint8_t m_rgba[4] = {0, 0, 0, 0};
};
static_assert(sizeof(Color) == 4);

// Grey texel for a texture file that is missing or cannot be read.
inline const Color MissingFileColor(100, 100, 100, 255);
// Magenta texel for a material without any usable texture.
inline const Color NoTextureColor(255, 0, 255, 255);

#pragma once
// Reads little-endian numbers from a byte range that came from outside. Every read
// checks the bytes left first; a read past the end returns false and leaves the
// reader where it was, so parsers can refuse truncated input at the exact field.
#include <cstddef>
#include <cstdint>
#include <cstring>

class ByteReader {
 public:
  ByteReader(const std::uint8_t* bytes, std::size_t size) : m_bytes(bytes), m_size(size) {}

  std::size_t Offset() const { return m_offset; }
  std::size_t Remaining() const { return m_size - m_offset; }
  const std::uint8_t* Current() const { return m_bytes + m_offset; }

  bool Skip(std::size_t count) {
    if (count > Remaining()) return false;
    m_offset += count;
    return true;
  }
  bool ReadBytes(void* out, std::size_t count) {
    if (count > Remaining()) return false;
    std::memcpy(out, m_bytes + m_offset, count);
    m_offset += count;
    return true;
  }
  bool ReadU16(std::uint16_t& out) {
    std::uint8_t b[2];
    if (!ReadBytes(b, 2)) return false;
    out = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    return true;
  }
  bool ReadU32(std::uint32_t& out) {
    std::uint8_t b[4];
    if (!ReadBytes(b, 4)) return false;
    out = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
          (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return true;
  }
  bool ReadF32(float& out) {
    std::uint32_t bits = 0;
    if (!ReadU32(bits)) return false;
    std::memcpy(&out, &bits, sizeof out);
    return true;
  }

 private:
  const std::uint8_t* m_bytes;
  std::size_t m_size;
  std::size_t m_offset = 0;
};

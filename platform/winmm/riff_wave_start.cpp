/*
 * Checks a file's RIFF header and WAVE form, then walks its chunks by their little-endian sizes up
 * to the data chunk, passing only if a format chunk of at least 16 bytes came first; a read that
 * runs out fails.
 */
#include "platform/winmm/riff_wave_start.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace {

constexpr std::uint32_t kLeastFormatSize = 16;

struct ChunkHeader {
  std::array<char, 4> id{};
  std::uint32_t size = 0;

  bool Is(const char (&name)[5]) const { return std::memcmp(id.data(), name, 4) == 0; }
};

bool Read(std::ifstream& in, ChunkHeader& chunk) {
  std::array<unsigned char, 8> bytes{};
  if (!in.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) return false;
  std::memcpy(chunk.id.data(), bytes.data(), 4);
  // RIFF numbers are little-endian whatever the machine.
  chunk.size = bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (std::uint32_t{bytes[7]} << 24);
  return true;
}

}  // namespace

bool RiffWaveStart::Found(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  ChunkHeader riff;
  std::array<char, 4> form{};
  if (!in || !Read(in, riff) || !riff.Is("RIFF") || !in.read(form.data(), form.size())) return false;
  if (std::memcmp(form.data(), "WAVE", 4) != 0) return false;

  bool format = false;
  ChunkHeader chunk;
  while (Read(in, chunk)) {
    // The data chunk ends the walk: without an earlier format chunk it fails, and chunks after it
    // are not looked at.
    if (chunk.Is("data")) return format;
    if (chunk.Is("fmt ")) {
      // A short format chunk fails at once, even if a longer one follows.
      if (chunk.size < kLeastFormatSize) return false;
      format = true;
    }
    // A chunk of odd size is followed by a pad byte.
    in.seekg(static_cast<std::streamoff>(chunk.size) + (chunk.size & 1), std::ios::cur);
  }
  return false;
}

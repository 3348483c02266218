#include "platform/winmm/mp3_stream_start.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>

namespace {

using Header = std::array<unsigned char, 4>;

std::optional<Header> ReadAt(std::ifstream& in, std::uint64_t offset) {
  Header bytes{};
  in.clear();
  in.seekg(static_cast<std::streamoff>(offset));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) return std::nullopt;
  return bytes;
}

// The length of the layer III frame the header starts, header included; 0 for
// anything that is no such header (no sync, a reserved field, a free bitrate).
unsigned FrameLength(const Header& h) {
  if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return 0;
  const unsigned version = (h[1] >> 3) & 3;  // 0: MPEG 2.5, 1: reserved, 2: MPEG 2, 3: MPEG 1
  const unsigned layer = (h[1] >> 1) & 3;    // 1: layer III
  const unsigned bitrateIndex = h[2] >> 4;
  const unsigned rateIndex = (h[2] >> 2) & 3;
  if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return 0;
  static constexpr unsigned kMpeg1Kbps[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static constexpr unsigned kMpeg2Kbps[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  static constexpr unsigned kMpeg1Rates[3] = {44100, 48000, 32000};
  const bool mpeg1 = version == 3;
  const unsigned kbps = mpeg1 ? kMpeg1Kbps[bitrateIndex] : kMpeg2Kbps[bitrateIndex];
  const unsigned rate = kMpeg1Rates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
  const unsigned padding = (h[2] >> 1) & 1;
  return (mpeg1 ? 144000 : 72000) * kbps / rate + padding;
}

// Where the audio starts: past an ID3v2 tag (its size is four 7-bit bytes after
// the version and flags; a footer adds 10 bytes), or at the start.
std::optional<std::uint64_t> AudioStart(std::ifstream& in) {
  std::array<unsigned char, 10> tag{};
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(tag.data()), tag.size())) return std::nullopt;
  if (tag[0] != 'I' || tag[1] != 'D' || tag[2] != '3') return 0;
  std::uint64_t size = 0;
  for (int i = 6; i < 10; ++i) {
    if ((tag[i] & 0x80) != 0) return std::nullopt;
    size = (size << 7) | tag[i];
  }
  const bool footer = (tag[5] & 0x10) != 0;
  return tag.size() + size + (footer ? 10 : 0);
}

}  // namespace

bool Mp3StreamStart::Found(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::optional<std::uint64_t> start = AudioStart(in);
  if (!start) return false;
  const std::optional<Header> first = ReadAt(in, *start);
  const unsigned length = first ? FrameLength(*first) : 0;
  if (length == 0) return false;
  const std::optional<Header> second = ReadAt(in, *start + length);
  return second && FrameLength(*second) != 0;
}

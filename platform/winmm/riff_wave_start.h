#pragma once
// Whether a file starts as a RIFF WAVE file does: the RIFF header naming the
// WAVE form, then its chunks, a format chunk of at least 16 bytes before the
// sound data chunk. What fails here is refused before the decoder sees it.
#include <string>

class RiffWaveStart {
 public:
  static bool Found(const std::string& path);
};

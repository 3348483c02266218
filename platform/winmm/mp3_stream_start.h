#pragma once
// Whether a file starts as an MP3 stream does: an optional ID3v2 tag, then two
// MPEG audio layer III frames, the second where the first one's header says it
// begins. The decoder behind the music devices prints its own notes on standard
// error for anything else, so what fails here is refused before it sees it.
#include <string>

class Mp3StreamStart {
 public:
  static bool Found(const std::string& path);
};

#pragma once
// A music file played through the multimedia command interface. What keeps it
// from playing is said: once per run the file and what is wrong with it, or, on
// a machine without sound, at each call that the game runs silent (the game
// calls once per start of its level). The game plays on either way.
#include <string>

class MusicFile {
 public:
  // True when the music plays.
  static bool Play(const std::string& path);
};

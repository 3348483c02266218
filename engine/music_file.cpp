#include "engine/music_file.h"

#include <cstdio>

#include "engine/content_notice.h"
#include "foundation/string_helpers.h"
#include "platform/winmm/mmsystem.h"

namespace {

MCIERROR Send(const std::wstring& command) { return mciSendStringW(command.c_str(), nullptr, 0, nullptr); }

std::string WhatIsWrong(MCIERROR error) {
  switch (error) {
    case MCIERR_FILE_NOT_FOUND: return "it is not there as a file";
    case MCIERR_INVALID_FILE: return "it is no MP3 music";
    default: return "the command interface answered " + std::to_string(error);
  }
}

}  // namespace

bool MusicFile::Play(const std::string& path) {
  // Quoted, so that a name with spaces is one name.
  const std::wstring name = L"\"" + ToWide(path) + L"\"";
  MCIERROR error = Send(L"open " + name + L" type mpegvideo");
  if (error == MCIERR_HARDWARE) {
    std::fputs("No sound device: the game runs silent.\n", stderr);
    std::fflush(stderr);
    return false;
  }
  // Opened before, as when the level starts again: it plays from there.
  if (error == 0 || error == MCIERR_DEVICE_OPEN) error = Send(L"play " + name);
  if (error == 0) return true;
  ContentNotice("Music \"" + path + "\" could not be played: " + WhatIsWrong(error) + "; the game plays on silent");
  return false;
}

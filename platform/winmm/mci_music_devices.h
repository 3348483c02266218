#pragma once
// The open music devices of the process and the one SDL2_mixer output they share.
// The audio output is opened by the first "open" that needs it and tried again by
// later ones while it is missing, so a machine without sound only gets error codes.
#include <string>
#include <vector>

#include "platform/winmm/mci_command.h"

struct _Mix_Music;

class MciMusicDevices {
 public:
  static MciMusicDevices& Instance();

  MciMusicDevices(const MciMusicDevices&) = delete;
  MciMusicDevices& operator=(const MciMusicDevices&) = delete;

  MCIERROR Open(const MciCommand& command);
  MCIERROR Play(const MciCommand& command);
  MCIERROR Stop(const MciCommand& command);
  MCIERROR Close(const MciCommand& command);

 private:
  struct Device {
    std::wstring name;  // the alias, or the file as written when there is none
    _Mix_Music* music = nullptr;
  };

  MciMusicDevices() = default;
  ~MciMusicDevices();

  bool EnsureAudio();
  Device* Find(const std::wstring& name);
  void Halt(const Device& device);

  std::vector<Device> m_devices;
  const _Mix_Music* m_playing = nullptr;
  bool m_audioOpen = false;
};

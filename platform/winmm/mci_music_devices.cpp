#include "platform/winmm/mci_music_devices.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <system_error>

#include "platform/win32/utf8.h"
#include "platform/winmm/mp3_stream_start.h"
#include "platform/winmm/riff_wave_start.h"
#include "platform/winmm/sound_card_probe.h"

namespace {

bool SameName(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  return std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
    return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
  });
}

using AlsaLocalHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                                  va_list arguments);

void DropAlsaError(const char*, int, const char*, int, const char*, va_list) {}

// ALSA, which SDL's default audio driver loads, prints every failure straight
// to standard error. On a machine without a sound card the audio's opening
// fails there as expected, in eight lines, where Windows answers with the
// error code alone (and the game says once that it runs silent). Without a
// card, that opening runs with a handler of this thread's own that drops them,
// and the one before is put back after it. Where a card exists its failure to
// open is news to the player, and ALSA's lines about it show as ALSA prints
// them, as do its errors at any other time.
class QuietAlsaWithoutACard {
 public:
  QuietAlsaWithoutACard() {
    if (SoundCardPresent()) return;
    // Stays loaded for SDL, which opens the same library.
    static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return;
    m_setLocal = reinterpret_cast<SetLocal>(dlsym(alsa, "snd_lib_error_set_local"));
    if (m_setLocal != nullptr) m_previous = m_setLocal(&DropAlsaError);
  }
  ~QuietAlsaWithoutACard() {
    if (m_setLocal != nullptr) m_setLocal(m_previous);
  }
  QuietAlsaWithoutACard(const QuietAlsaWithoutACard&) = delete;
  QuietAlsaWithoutACard& operator=(const QuietAlsaWithoutACard&) = delete;

 private:
  using SetLocal = AlsaLocalHandler (*)(AlsaLocalHandler);
  SetLocal m_setLocal = nullptr;
  AlsaLocalHandler m_previous = nullptr;
};

// What each device reads, as on the platform: the wave device only RIFF WAVE
// files, the media player device ("mpegvideo") MP3 streams and WAVE files alike.
// A file opened without a type goes to whichever device reads it.
bool DeviceReads(const std::string& path, bool waveOnly) {
  if (RiffWaveStart::Found(path)) return true;
  return !waveOnly && Mp3StreamStart::Found(path);
}

}  // namespace

MciMusicDevices& MciMusicDevices::Instance() {
  static MciMusicDevices devices;
  return devices;
}

MciMusicDevices::~MciMusicDevices() {
  const bool audioAlive = m_audioOpen && SDL_WasInit(SDL_INIT_AUDIO) != 0;
  if (audioAlive) Mix_HaltMusic();
  for (Device& device : m_devices) Mix_FreeMusic(device.music);
  m_devices.clear();
  if (audioAlive) {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool MciMusicDevices::EnsureAudio() {
  if (m_audioOpen) return true;
  // Without a session bus (a bare X server, as under Xvfb) SDL's audio start-up
  // would auto-launch a bus daemon for the display; music needs nothing on it.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  const QuietAlsaWithoutACard quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Without the MP3 decoder loaded here, loading an MP3 fails below with a clear code.
  Mix_Init(MIX_INIT_MP3);
  m_audioOpen = true;
  return true;
}

MciMusicDevices::Device* MciMusicDevices::Find(const std::wstring& name) {
  for (Device& device : m_devices) {
    if (SameName(device.name, name)) return &device;
  }
  return nullptr;
}

void MciMusicDevices::Halt(const Device& device) {
  if (m_playing != device.music) return;
  Mix_HaltMusic();
  m_playing = nullptr;
}

MCIERROR MciMusicDevices::Open(const MciCommand& command) {
  std::wstring alias;
  bool waveOnly = false;
  const auto& arguments = command.Arguments();
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const bool isType = MciKeywordEquals(arguments[i], L"type");
    const bool isAlias = MciKeywordEquals(arguments[i], L"alias");
    if (!isType && !isAlias) return MCIERR_UNRECOGNIZED_KEYWORD;
    if (i + 1 >= arguments.size()) return MCIERR_MISSING_STRING_ARGUMENT;
    const std::wstring& value = arguments[++i];
    if (isType && !MciKeywordEquals(value, L"mpegvideo") && !MciKeywordEquals(value, L"waveaudio")) {
      return MCIERR_INVALID_DEVICE_NAME;
    }
    if (isType) waveOnly = MciKeywordEquals(value, L"waveaudio");
    if (isAlias) alias = value;
  }

  const std::wstring name = alias.empty() ? command.Device() : alias;
  if (Find(name) != nullptr) return alias.empty() ? MCIERR_DEVICE_OPEN : MCIERR_DUPLICATE_ALIAS;

  const std::string path = WideToUtf8(command.Device());
  std::error_code status;
  if (!std::filesystem::is_regular_file(path, status)) return MCIERR_FILE_NOT_FOUND;
  if (!EnsureAudio()) return MCIERR_HARDWARE;

  if (!DeviceReads(path, waveOnly)) return MCIERR_INVALID_FILE;
  Mix_Music* music = Mix_LoadMUS(path.c_str());
  if (music == nullptr) return MCIERR_INVALID_FILE;
  m_devices.push_back(Device{name, music});
  return 0;
}

MCIERROR MciMusicDevices::Play(const MciCommand& command) {
  Device* device = Find(command.Device());
  if (device == nullptr) return MCIERR_INVALID_DEVICE_NAME;
  if (!command.Arguments().empty()) return MCIERR_UNRECOGNIZED_KEYWORD;
  if (m_playing == device->music && Mix_PlayingMusic() != 0) return 0;
  // One music stream at a time: playing another device takes the stream over.
  if (Mix_PlayMusic(device->music, 1) != 0) {
    m_playing = nullptr;
    return MCIERR_HARDWARE;
  }
  m_playing = device->music;
  return 0;
}

MCIERROR MciMusicDevices::Stop(const MciCommand& command) {
  Device* device = Find(command.Device());
  if (device == nullptr) return MCIERR_INVALID_DEVICE_NAME;
  if (!command.Arguments().empty()) return MCIERR_UNRECOGNIZED_KEYWORD;
  Halt(*device);
  return 0;
}

MCIERROR MciMusicDevices::Close(const MciCommand& command) {
  Device* device = Find(command.Device());
  if (device == nullptr) return MCIERR_INVALID_DEVICE_NAME;
  if (!command.Arguments().empty()) return MCIERR_UNRECOGNIZED_KEYWORD;
  Halt(*device);
  Mix_FreeMusic(device->music);
  m_devices.erase(m_devices.begin() + (device - m_devices.data()));
  return 0;
}

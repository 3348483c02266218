#include "platform/winmm/sound_card_probe.h"

#include <dlfcn.h>

#include <utility>

namespace {

std::function<bool()>& Probe() {
  static std::function<bool()> probe;
  return probe;
}

// A machine without ALSA's library has no card that ALSA could open either.
bool AlsaSeesACard() {
  // Stays loaded for SDL, which opens the same library.
  static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return false;
  const auto nextCard = reinterpret_cast<int (*)(int*)>(dlsym(alsa, "snd_card_next"));
  int card = -1;
  return nextCard != nullptr && nextCard(&card) == 0 && card >= 0;
}

}  // namespace

bool SoundCardPresent() { return Probe() ? Probe()() : AlsaSeesACard(); }

void SetSoundCardProbe(std::function<bool()> probe) { Probe() = std::move(probe); }

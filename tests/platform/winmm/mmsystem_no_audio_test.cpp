#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/winmm/mmsystem.h"

namespace {

// An audio driver that does not exist stands for a machine without sound.
TEST(MciWithoutAudioTest, CommandsAnswerWithErrorCodesAndNothingCrashes) {
  setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
  const std::wstring fixture = std::filesystem::path(OSTREL_WINMM_FIXTURES "/beep.mp3").wstring();

  EXPECT_EQ(mciSendStringW((L"open " + fixture + L" type mpegvideo").c_str(), nullptr, 0, nullptr), MCIERR_HARDWARE);
  EXPECT_EQ(mciSendStringW((L"play " + fixture).c_str(), nullptr, 0, nullptr), MCIERR_INVALID_DEVICE_NAME);
  EXPECT_EQ(mciSendStringW(L"open data/sound/Velor-Astra-Fenn.mp3 type mpegvideo", nullptr, 0, nullptr),
            MCIERR_FILE_NOT_FOUND);
  EXPECT_EQ(mciSendStringW(L"play data/sound/Velor-Astra-Fenn.mp3", nullptr, 0, nullptr), MCIERR_INVALID_DEVICE_NAME);
  EXPECT_EQ(mciSendStringW((L"close " + fixture).c_str(), nullptr, 0, nullptr), MCIERR_INVALID_DEVICE_NAME);
}

// ALSA without a sound card (one that does not exist is asked for) prints its
// failures on standard error unless its error hook takes them: nothing of it shows.
TEST(MciWithoutAudioTest, AlsaWithoutACardKeepsStandardErrorClean) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("ALSA_CARD", "ostrel_no_such_card", 1);
  const std::wstring fixture = std::filesystem::path(OSTREL_WINMM_FIXTURES "/beep.mp3").wstring();
  testing::internal::CaptureStderr();
  const MCIERROR result = mciSendStringW((L"open " + fixture + L" type mpegvideo").c_str(), nullptr, 0, nullptr);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
  if (result == 0) mciSendStringW((L"close " + fixture).c_str(), nullptr, 0, nullptr);
}

// Only the opening is quiet: ALSA's errors after it reach standard error as
// ALSA prints them, as they would on a machine with a card, where a player needs them.
TEST(MciWithoutAudioTest, AlsaErrorsAfterTheOpeningStillShow) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("ALSA_CARD", "ostrel_no_such_card", 1);
  const std::wstring fixture = std::filesystem::path(OSTREL_WINMM_FIXTURES "/beep.mp3").wstring();
  testing::internal::CaptureStderr();
  if (mciSendStringW((L"open " + fixture + L" type mpegvideo").c_str(), nullptr, 0, nullptr) == 0) {
    mciSendStringW((L"close " + fixture).c_str(), nullptr, 0, nullptr);
  }
  testing::internal::GetCapturedStderr();

  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(alsa, nullptr);
  using PcmOpen = int (*)(void** pcm, const char* name, int stream, int mode);
  const auto pcmOpen = reinterpret_cast<PcmOpen>(dlsym(alsa, "snd_pcm_open"));
  ASSERT_NE(pcmOpen, nullptr);
  void* pcm = nullptr;
  testing::internal::CaptureStderr();
  EXPECT_NE(pcmOpen(&pcm, "ostrel_no_such_device", 0, 0), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("ALSA lib"), std::string::npos) << said;
  dlclose(alsa);
}

}  // namespace

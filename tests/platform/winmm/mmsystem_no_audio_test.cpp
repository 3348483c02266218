#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/winmm/mmsystem.h"
#include "platform/winmm/sound_card_probe.h"

namespace {

// Each test chooses the audio driver and, for ALSA, whether the machine has a
// sound card; what it chose is undone after it, for the tests that follow.
class MciWithoutAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      m_before.emplace_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    SetSoundCardProbe(nullptr);
    for (std::size_t i = 0; i < std::size(kVariables); ++i) {
      if (m_before[i]) {
        setenv(kVariables[i], m_before[i]->c_str(), 1);
      } else {
        unsetenv(kVariables[i]);
      }
    }
  }

  // The opening fails through ALSA on any machine: SDL's ALSA driver is sent to
  // a device that does not exist, and ALSA's default card is one that does not.
  // Whether the machine has a sound card is answered by the test, so that both
  // kinds of machine are tried on whichever this one is.
  static void UseAlsaOnAMachine(bool withACard) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "ostrel_no_such_device", 1);
    setenv("ALSA_CARD", "ostrel_no_such_card", 1);
    SetSoundCardProbe([withACard] { return withACard; });
  }

  // What opening a tune says on standard error; `opened` its answer.
  static std::string SaidOpening(MCIERROR* opened = nullptr) {
    const std::wstring fixture = std::filesystem::path(OSTREL_WINMM_FIXTURES "/beep.mp3").wstring();
    testing::internal::CaptureStderr();
    const MCIERROR result = mciSendStringW((L"open " + fixture + L" type mpegvideo").c_str(), nullptr, 0, nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    if (result == 0) mciSendStringW((L"close " + fixture).c_str(), nullptr, 0, nullptr);
    if (opened != nullptr) *opened = result;
    return said;
  }

 private:
  static constexpr const char* kVariables[] = {"SDL_AUDIODRIVER", "AUDIODEV", "ALSA_CARD"};
  std::vector<std::optional<std::string>> m_before;
};

// An audio driver that does not exist stands for a machine without sound.
TEST_F(MciWithoutAudioTest, CommandsAnswerWithErrorCodesAndNothingCrashes) {
  setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
  const std::wstring fixture = std::filesystem::path(OSTREL_WINMM_FIXTURES "/beep.mp3").wstring();

  EXPECT_EQ(mciSendStringW((L"open " + fixture + L" type mpegvideo").c_str(), nullptr, 0, nullptr), MCIERR_HARDWARE);
  EXPECT_EQ(mciSendStringW((L"play " + fixture).c_str(), nullptr, 0, nullptr), MCIERR_INVALID_DEVICE_NAME);
  EXPECT_EQ(mciSendStringW(L"open data/sound/Velor-Astra-Fenn.mp3 type mpegvideo", nullptr, 0, nullptr),
            MCIERR_FILE_NOT_FOUND);
  EXPECT_EQ(mciSendStringW(L"play data/sound/Velor-Astra-Fenn.mp3", nullptr, 0, nullptr), MCIERR_INVALID_DEVICE_NAME);
  EXPECT_EQ(mciSendStringW((L"close " + fixture).c_str(), nullptr, 0, nullptr), MCIERR_INVALID_DEVICE_NAME);
}

// Without a card nobody expects sound: the opening fails with the error code
// alone, as on Windows, and none of ALSA's lines about it show.
TEST_F(MciWithoutAudioTest, AlsaWithoutACardKeepsStandardErrorClean) {
  UseAlsaOnAMachine(false);
  MCIERROR opened = 0;
  const std::string said = SaidOpening(&opened);
  EXPECT_EQ(opened, MCIERR_HARDWARE);
  EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
}

// With a card the player expects sound: ALSA's lines say why it did not open.
TEST_F(MciWithoutAudioTest, AlsaWithACardThatDoesNotOpenSaysWhy) {
  UseAlsaOnAMachine(true);
  MCIERROR opened = 0;
  const std::string said = SaidOpening(&opened);
  EXPECT_EQ(opened, MCIERR_HARDWARE);
  EXPECT_NE(said.find("ALSA lib"), std::string::npos) << said;
  EXPECT_NE(said.find("ostrel_no_such_device"), std::string::npos) << said;
}

// Only the opening is quiet: ALSA's errors after it reach standard error as
// ALSA prints them, as they would on a machine with a card, where a player needs them.
TEST_F(MciWithoutAudioTest, AlsaErrorsAfterTheOpeningStillShow) {
  UseAlsaOnAMachine(false);
  SaidOpening();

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

// Without an answer given, ALSA's own list of cards answers.
TEST_F(MciWithoutAudioTest, WithoutAGivenAnswerAlsaSaysWhetherThereIsACard) {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(alsa, nullptr);
  const auto nextCard = reinterpret_cast<int (*)(int*)>(dlsym(alsa, "snd_card_next"));
  ASSERT_NE(nextCard, nullptr);
  int card = -1;
  ASSERT_EQ(nextCard(&card), 0);
  for (const bool given : {true, false}) {
    SetSoundCardProbe([given] { return given; });
    EXPECT_EQ(SoundCardPresent(), given);
  }
  SetSoundCardProbe(nullptr);
  EXPECT_EQ(SoundCardPresent(), card >= 0);
  dlclose(alsa);
}

}  // namespace

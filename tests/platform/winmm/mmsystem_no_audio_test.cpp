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

}  // namespace

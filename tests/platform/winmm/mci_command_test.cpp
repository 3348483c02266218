/*
 * Tests MciCommand::Parse, which splits an MCI command string into a verb, a device and arguments,
 * or else reports an MCI error code through its out parameter. It also tests the case-insensitive
 * keyword comparison.
 */
#include "platform/winmm/mci_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ParseCase {
  const wchar_t* text;
  const wchar_t* verb;
  const wchar_t* device;
  std::vector<std::wstring> arguments;
};

// Each wide character is cast to char, which is enough for the ASCII text used in trace messages.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

TEST(MciCommandTest, SplitsVerbDeviceAndArguments) {
  // Whitespace and tabs around words are dropped. The verb is lowercased but the device keeps its
  // case ("Music"). Double quotes group words that contain spaces and are removed.
  const ParseCase cases[] = {
      {L"open data/sound/Velor-Astra-Fenn.mp3 type mpegvideo",
       L"open",
       L"data/sound/Velor-Astra-Fenn.mp3",
       {L"type", L"mpegvideo"}},
      {L"play data/sound/Velor-Astra-Fenn.mp3", L"play", L"data/sound/Velor-Astra-Fenn.mp3", {}},
      {L"  PLAY\tmusic  ", L"play", L"music", {}},
      {L"open \"my music/a b.mp3\" alias \"the tune\"", L"open", L"my music/a b.mp3", {L"alias", L"the tune"}},
      {L"Close Music", L"close", L"Music", {}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    // Starting from 99 shows that a successful parse writes 0 itself.
    MCIERROR error = 99;
    const auto command = MciCommand::Parse(c.text, error);
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(command->Verb(), c.verb);
    EXPECT_EQ(command->Device(), c.device);
    EXPECT_EQ(command->Arguments(), c.arguments);
  }
}

struct ErrorCase {
  const wchar_t* text;
  MCIERROR error;
};

TEST(MciCommandTest, RefusesMalformedStrings) {
  // A quoted empty device counts as no device; an opening quote with no closing quote has its own
  // error.
  const ErrorCase cases[] = {
      {L"", MCIERR_MISSING_COMMAND_STRING},
      {L"   ", MCIERR_MISSING_COMMAND_STRING},
      {L"play", MCIERR_MISSING_DEVICE_NAME},
      {L"play \"\"", MCIERR_MISSING_DEVICE_NAME},
      {L"open \"unfinished.mp3", MCIERR_NO_CLOSING_QUOTE},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    MCIERROR error = 0;
    EXPECT_FALSE(MciCommand::Parse(c.text, error).has_value());
    EXPECT_EQ(error, c.error);
  }
}

TEST(MciKeywordTest, IgnoresCaseButNotLength) {
  // Case is ignored, but a longer or shorter word never matches, so neither word can match as a
  // prefix of the other.
  EXPECT_TRUE(MciKeywordEquals(L"MpegVideo", L"mpegvideo"));
  EXPECT_FALSE(MciKeywordEquals(L"mpegvideos", L"mpegvideo"));
  EXPECT_FALSE(MciKeywordEquals(L"mpeg", L"mpegvideo"));
}

}  // namespace

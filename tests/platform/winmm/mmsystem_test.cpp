/*
 * Drives the mciSendStringW command-string emulation end to end and checks its effect through
 * SDL_mixer's Mix_PlayingMusic. Each test sends open, play, stop and close strings through Send
 * and compares the MCIERROR codes that come back. A device exists from a successful open until its
 * close, and later commands name it by its file path or, when one was given, by its alias. The
 * later tests write throwaway files under a per-process temp folder and capture standard error
 * around each command, expecting it to stay empty. All tests share one fixture class that selects
 * SDL's dummy audio driver.
 */
#include "platform/winmm/mmsystem.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

// Absolute path of the test MP3. It is kept wide because every command is built as a std::wstring,
// and it serves both as the file to open and as the device name in later commands.
const std::wstring kFixture = std::filesystem::path(OSTREL_WINMM_FIXTURES "/beep.mp3").wstring();

// Passes no return buffer, a length of zero and no callback window, so only the error code comes
// back.
MCIERROR Send(const std::wstring& command) { return mciSendStringW(command.c_str(), nullptr, 0, nullptr); }

class MciMusicTest : public ::testing::Test {
 protected:
  // Runs once before the suite so that SDL opens its dummy audio driver and music can play without
  // a real audio device; the third argument overwrites any value already set.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(MciMusicTest, GameCommandsOpenAndPlayTheMusic) {
  ASSERT_EQ(Send(L"open " + kFixture + L" type mpegvideo"), 0u);
  ASSERT_EQ(Send(L"play " + kFixture), 0u);
  EXPECT_EQ(Mix_PlayingMusic(), 1);

  // Stop halts the music but keeps the device open, so the next play by the same name succeeds and
  // starts the music again.
  EXPECT_EQ(Send(L"stop " + kFixture), 0u);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(Send(L"play " + kFixture), 0u);
  EXPECT_EQ(Mix_PlayingMusic(), 1);

  // Close both stops the music and forgets the name, which is why a later play finds no device.
  EXPECT_EQ(Send(L"close " + kFixture), 0u);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(Send(L"play " + kFixture), MCIERR_INVALID_DEVICE_NAME);
}

// The game's own tune, as the game's two commands name it from its working directory.
TEST_F(MciMusicTest, TheGameTunePlaysFromTheContentFolder) {
  // The commands name a relative path, so the working directory is switched to the content folder
  // for this test and restored at its end.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(OSTREL_CONTENT_DIR);
  EXPECT_EQ(Send(L"open data/sound/Velor-Astra-Fenn.mp3 type mpegvideo"), 0u);
  EXPECT_EQ(Send(L"play data/sound/Velor-Astra-Fenn.mp3"), 0u);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Send(L"close data/sound/Velor-Astra-Fenn.mp3"), 0u);
  std::filesystem::current_path(previous);
}

TEST_F(MciMusicTest, AliasNamesTheDeviceInsteadOfTheFile) {
  // The path is quoted and the type is in mixed case; once an alias is given, the device answers
  // only to the alias and not to its file path.
  ASSERT_EQ(Send(L"open \"" + kFixture + L"\" type MPEGVideo alias Music"), 0u);
  EXPECT_EQ(Send(L"play " + kFixture), MCIERR_INVALID_DEVICE_NAME);
  // The alias matches in any case: it was opened as Music and is played as music.
  ASSERT_EQ(Send(L"play music"), 0u);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // MUSIC likewise collides with the open Music device, so a second open under that alias is
  // refused as a duplicate.
  EXPECT_EQ(Send(L"open " + kFixture + L" alias MUSIC"), MCIERR_DUPLICATE_ALIAS);
  EXPECT_EQ(Send(L"close Music"), 0u);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  // The first close freed the alias, so closing it again reports no such device.
  EXPECT_EQ(Send(L"close music"), MCIERR_INVALID_DEVICE_NAME);
}

TEST_F(MciMusicTest, OpeningAnOpenFileAgainIsRefused) {
  ASSERT_EQ(Send(L"open " + kFixture), 0u);
  // Without an alias the file path is the device name, so a second open of the same path fails
  // whatever type it names, and the first device stays open.
  EXPECT_EQ(Send(L"open " + kFixture + L" type mpegvideo"), MCIERR_DEVICE_OPEN);
  EXPECT_EQ(Send(L"close " + kFixture), 0u);
}

TEST_F(MciMusicTest, StoppingAnotherDeviceLeavesThePlayingOneAlone) {
  // Two aliases make two separate devices over one file; the music belongs to the device that
  // played it, so stopping or closing the other device leaves it playing.
  ASSERT_EQ(Send(L"open " + kFixture + L" alias first"), 0u);
  ASSERT_EQ(Send(L"open " + kFixture + L" alias second"), 0u);
  ASSERT_EQ(Send(L"play first"), 0u);
  EXPECT_EQ(Send(L"stop second"), 0u);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Send(L"close second"), 0u);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Send(L"close first"), 0u);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// One row of the table below: a command string and the exact code it must return.
struct ErrorCase {
  std::wstring command;
  MCIERROR error;
};

TEST_F(MciMusicTest, BadCommandsReturnTheirErrorCodes) {
  // Each row fails at a different stage: a missing file, an unknown device, an unsupported verb or
  // type, an unknown keyword, an alias without a value, an unclosed quote and an empty string.
  const ErrorCase cases[] = {
      {L"open data/sound/no-such-file.mp3 type mpegvideo", MCIERR_FILE_NOT_FOUND},
      {L"play data/sound/no-such-file.mp3", MCIERR_INVALID_DEVICE_NAME},
      {L"close never-opened", MCIERR_INVALID_DEVICE_NAME},
      {L"stop never-opened", MCIERR_INVALID_DEVICE_NAME},
      {L"pause " + kFixture, MCIERR_UNRECOGNIZED_COMMAND},
      {L"open " + kFixture + L" type cdaudio", MCIERR_INVALID_DEVICE_NAME},
      {L"open " + kFixture + L" shareable", MCIERR_UNRECOGNIZED_KEYWORD},
      {L"open " + kFixture + L" alias", MCIERR_MISSING_STRING_ARGUMENT},
      {L"open \"" + kFixture, MCIERR_NO_CLOSING_QUOTE},
      {L"", MCIERR_MISSING_COMMAND_STRING},
  };
  for (const ErrorCase& c : cases) {
    // The wide command is narrowed one code unit at a time for the failure message, which reads
    // correctly for ASCII paths.
    EXPECT_EQ(Send(c.command), c.error) << std::string(c.command.begin(), c.command.end());
  }
  // A null command pointer is answered like an empty string.
  EXPECT_EQ(mciSendStringW(nullptr, nullptr, 0, nullptr), MCIERR_MISSING_COMMAND_STRING);
  // None of the refused opens left a device behind.
  EXPECT_EQ(Send(L"close " + kFixture), MCIERR_INVALID_DEVICE_NAME);
}

TEST_F(MciMusicTest, AFileThatIsNotMusicIsAnInvalidFile) {
  // The process id in the name keeps test programs run side by side from writing the same file.
  const auto path =
      std::filesystem::temp_directory_path() / ("ostrel-winmm-not-music-" + std::to_string(::getpid()) + ".mp3");
  {
    std::ofstream out(path, std::ios::binary);
    out << "This is a text file pretending to be an MP3.\n";
  }
  // The file exists but holds no music, so open refuses it as an invalid file rather than as a
  // missing one, and creates no device, as the play that follows confirms.
  EXPECT_EQ(Send(L"open " + path.wstring() + L" type mpegvideo"), MCIERR_INVALID_FILE);
  EXPECT_EQ(Send(L"play " + path.wstring()), MCIERR_INVALID_DEVICE_NAME);
  std::filesystem::remove(path);
}

std::string FixtureBytes() {
  // Reads the whole fixture in binary mode into one string, so the cases below can slice it and
  // join it with other bytes.
  std::ifstream in(std::filesystem::path(kFixture), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A new temporary folder whose name ends in this process's id, so that tests run side by side do not meet.
std::filesystem::path FolderOfThisProcess(const std::string& prefix) {
  const auto folder = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

// What is no music is refused with the error code the platform gives it, and
// the decoder prints nothing of its own: what to tell the player is the caller's.
TEST_F(MciMusicTest, FilesThatAreNoMusicAreRefusedWithoutAWord) {
  namespace fs = std::filesystem;
  const fs::path folder = FolderOfThisProcess("ostrel-winmm-bad-music-");
  const std::string beep = FixtureBytes();
  std::string noise(4096, '\0');
  // Fills the buffer with a fixed pattern from a modular formula, so every run writes the same
  // noise with each byte in 0..250; for example, i = 0 gives 13 and i = 1 gives 7932 % 251 = 151.
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919u + 13u) % 251u);
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    MCIERROR error;
  };
  // Returns a maker that writes the given bytes; the content is captured by value, so each maker
  // owns its own copy.
  const auto write = [](std::string content) {
    return [content](const fs::path& at) { std::ofstream(at, std::ios::binary) << content; };
  };
  // The first two rows make no file at all and are reported as not found. The rows built from the
  // fixture all split it at the same offset, so that prefix is what their names call the tag.
  // Music preceded by noise is refused, while music stripped of its tag or cut to a third of its
  // length still opens.
  const Case cases[] = {
      {"missing", [](const fs::path&) {}, MCIERR_FILE_NOT_FOUND},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }, MCIERR_FILE_NOT_FOUND},
      // Refused before it is opened: opening a pipe would wait for a writer.
      {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, MCIERR_FILE_NOT_FOUND},
      {"empty", write(""), MCIERR_INVALID_FILE},
      {"text", write("This is a text file pretending to be an MP3.\n"), MCIERR_INVALID_FILE},
      {"noise", write(noise), MCIERR_INVALID_FILE},
      {"a tag and nothing after it", write(beep.substr(0, 120)), MCIERR_INVALID_FILE},
      {"a tag, then noise", write(beep.substr(0, 10 + 0x5d) + noise), MCIERR_INVALID_FILE},
      {"noise, then music", write(noise + beep), MCIERR_INVALID_FILE},
      {"music without its tag", write(beep.substr(10 + 0x5d)), 0},
      {"truncated", write(beep.substr(0, beep.size() / 3)), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = folder / (std::string(c.name) + ".mp3");
    c.make(path);
    // Standard error is captured across open, play and close, so any output from the decoder ends
    // up in the comparison below.
    testing::internal::CaptureStderr();
    const MCIERROR error = Send(L"open \"" + path.wstring() + L"\" type mpegvideo");
    // Only files that opened are played and closed; a refused open created no device to close.
    if (error == 0) {
      EXPECT_EQ(Send(L"play \"" + path.wstring() + L"\""), 0u);
      EXPECT_EQ(Send(L"close \"" + path.wstring() + L"\""), 0u);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(error, c.error);
  }
  fs::remove_all(folder);
}

// A quarter second of a 440 Hz tone, 16-bit mono PCM at 22050 Hz, as a RIFF WAVE file.
std::string WaveTone() {
  // kSamples uses integer division: 22050 / 4 is 5512, giving 11024 data bytes at two bytes per
  // sample.
  constexpr std::uint32_t kRate = 22050;
  constexpr std::uint32_t kSamples = kRate / 4;
  std::string samples;
  for (std::uint32_t i = 0; i < kSamples; ++i) {
    // An amplitude of 8000 keeps every sample inside the 16-bit range; sample i is taken at i /
    // kRate seconds.
    const auto value = static_cast<std::int16_t>(8000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / kRate));
    // Each sample is written low byte first, the little-endian order RIFF uses.
    samples += static_cast<char>(value & 0xFF);
    samples += static_cast<char>((value >> 8) & 0xFF);
  }
  const auto u32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
  };
  const auto u16 = [](std::uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
  // The fmt fields in order are format tag 1 (PCM), one channel, the sample rate, a byte rate of
  // kRate * 2 for two-byte frames, a block align of 2 and 16 bits per sample: 16 bytes, which
  // matches the chunk length written before them.
  const std::string format = u16(1) + u16(1) + u32(kRate) + u32(kRate * 2) + u16(2) + u16(16);
  const std::string body = "WAVE" + std::string("fmt ") + u32(16) + format + "data" +
                           u32(static_cast<std::uint32_t>(samples.size())) + samples;
  // The RIFF size counts everything after the size field. The header in front of the samples comes
  // to 44 bytes, and the substr offsets in the next test rely on that.
  return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

// Each type opens what its device reads: the wave device RIFF WAVE files alone,
// the media player device MP3 streams and WAVE files, as does an open without a
// type. What a device does not read is refused before the decoder sees it, so
// nothing is printed; what it reads opens and plays.
TEST_F(MciMusicTest, EachTypeOpensTheFilesItsDeviceReads) {
  namespace fs = std::filesystem;
  const fs::path folder = FolderOfThisProcess("ostrel-winmm-types-");
  const std::string mp3 = FixtureBytes();
  const std::string wave = WaveTone();
  // 2048 copies of a single byte, used as content that no type should accept.
  const std::string junk(2048, '\x5a');
  // Keeps the wave's RIFF size and everything after its form type, but swaps the form type WAVE
  // for "AVI ", so only the form type differs.
  const std::string avi = "RIFF" + wave.substr(4, 4) + "AVI " + wave.substr(12);
  struct Case {
    const char* file;
    std::string content;
    const wchar_t* type;
    MCIERROR error;
  };
  // The offsets refer to the 44-byte header. substr(0, 36) stops just before the data chunk,
  // leaving a format and no sound. The last row keeps RIFF, the size and WAVE (bytes 4 to 11) and
  // then jumps to byte 36, dropping the fmt chunk but keeping the data.
  const Case cases[] = {
      {"tone.wav", wave, L" type waveaudio", 0},
      {"tone.wav", wave, L" type mpegvideo", 0},
      {"tone.wav", wave, L"", 0},
      {"beep.mp3", mp3, L" type mpegvideo", 0},
      {"beep.mp3", mp3, L"", 0},
      {"beep.mp3", mp3, L" type waveaudio", MCIERR_INVALID_FILE},
      {"junk.wav", junk, L" type waveaudio", MCIERR_INVALID_FILE},
      {"junk.mp3", junk, L" type mpegvideo", MCIERR_INVALID_FILE},
      {"junk.wav", junk, L"", MCIERR_INVALID_FILE},
      {"a riff of another form.wav", avi, L" type waveaudio", MCIERR_INVALID_FILE},
      {"a riff of another form.wav", avi, L" type mpegvideo", MCIERR_INVALID_FILE},
      {"a header and no sound.wav", wave.substr(0, 36), L" type waveaudio", MCIERR_INVALID_FILE},
      {"sound and no format.wav", "RIFF" + wave.substr(4, 8) + wave.substr(36), L" type waveaudio",
       MCIERR_INVALID_FILE},
  };
  for (const Case& c : cases) {
    const std::wstring type = c.type;
    // The trace joins the file name and the type, so a failing row can be told apart from other
    // rows that use the same file.
    SCOPED_TRACE(std::string(c.file) + std::string(type.begin(), type.end()));
    const fs::path path = folder / c.file;
    std::ofstream(path, std::ios::binary) << c.content;
    const std::wstring name = L"\"" + path.wstring() + L"\"";
    testing::internal::CaptureStderr();
    const MCIERROR error = Send(L"open " + name + type);
    bool played = false;
    if (error == 0) {
      // A row counts as played only if play succeeds and the mixer then reports music; this is
      // checked before close stops it.
      played = Send(L"play " + name) == 0u && Mix_PlayingMusic() == 1;
      EXPECT_EQ(Send(L"close " + name), 0u);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(error, c.error);
    // Opening and actually playing must coincide, so each row expected to open must also play.
    EXPECT_EQ(played, c.error == 0);
    fs::remove(path);
  }
  fs::remove_all(folder);
}

TEST_F(MciMusicTest, ReturnBufferReceivesAnEmptyString) {
  // The buffer starts with non-empty text so the check below can see that the call wrote to it; on
  // an error the reply is the empty string.
  wchar_t answer[8] = L"junk";
  EXPECT_EQ(mciSendStringW(L"close never-opened", answer, 8, nullptr), MCIERR_INVALID_DEVICE_NAME);
  EXPECT_EQ(answer[0], L'\0');
}

}  // namespace

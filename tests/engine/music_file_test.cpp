/*
 * Tests MusicFile::Play on files made to fail in different ways and on a real MP3 fixture. Each
 * case builds its file in a per-test temporary folder, plays it twice under captured standard
 * error, and checks both the result and that the reason is reported exactly once.
 */
#include "engine/music_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/winmm/mmsystem.h"
#include "tests/engine/fresh_content_notices.h"

namespace {

namespace fs = std::filesystem;

class MusicFileTest : public FreshContentNotices<> {
 protected:
  // SDL's silent output: music plays on any machine.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  void SetUp() override {
    FreshContentNotices::SetUp();
    // The process id in the name keeps separate test processes from sharing a folder.
    folder = fs::temp_directory_path() / ("music_file_test_" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
};

std::string Beep() {
  std::ifstream in(OSTREL_WINMM_FIXTURES "/beep.mp3", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Music that cannot be played is said once with the file and why, and nothing
// else reaches standard error; music that plays says nothing.
TEST_F(MusicFileTest, WhatKeepsTheMusicSilentIsSaidOnceWithTheFile) {
  const std::string beep = Beep();
  // Without the fixture, the music cases could not play.
  ASSERT_FALSE(beep.empty());
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool plays;
    const char* why;
  };
  const auto write = [](std::string content) {
    // Captures the content by value, so the returned maker holds its own copy.
    return [content](const fs::path& at) { std::ofstream(at, std::ios::binary) << content; };
  };
  // A directory and a FIFO exist at the path but are not regular files, so they get the same
  // reason as a missing file; half of the MP3 still plays.
  const Case cases[] = {
      {"missing", [](const fs::path&) {}, false, "it is not there as a file"},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }, false, "it is not there as a file"},
      {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, false,
       "it is not there as a file"},
      {"empty", write(""), false, "it is no MP3 music"},
      {"text", write("<Actor/>\n"), false, "it is no MP3 music"},
      {"a tag cut short", write(beep.substr(0, 64)), false, "it is no MP3 music"},
      {"music", write(beep), true, ""},
      {"music cut short", write(beep.substr(0, beep.size() / 2)), true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so each case starts with nothing said yet.
    ForgetContentNotices();
    const fs::path path = folder / (std::string(c.name) + ".mp3");
    c.make(path);
    testing::internal::CaptureStderr();
    EXPECT_EQ(MusicFile::Play(path.string()), c.plays);
    // The second play must add nothing, so the single expected line also proves the once-only
    // rule.
    EXPECT_EQ(MusicFile::Play(path.string()), c.plays);
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.plays) {
      EXPECT_EQ(said, "");
      // Closes the device opened under the quoted path so that playback does not run on.
      mciSendStringW((L"close \"" + path.wstring() + L"\"").c_str(), nullptr, 0, nullptr);
    } else {
      EXPECT_EQ(said, "Music \"" + path.string() + "\" could not be played: " + c.why + "; the game plays on silent\n");
    }
  }
}

}  // namespace

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace {

// A display number no X server holds: neither its lock nor its socket is there.
std::string RefusedDisplay() {
  for (int number = 700; number < 800; ++number) {
    const std::string suffix = std::to_string(number);
    if (!std::filesystem::exists("/tmp/.X" + suffix + "-lock") &&
        !std::filesystem::exists("/tmp/.X11-unix/X" + suffix)) {
      return ":" + suffix;
    }
  }
  return "";
}

// Started on a display where no server listens, as a player may start the
// program before the Xvfb it names is up, the program waits for it, then says
// once why it has none: no line it or its libraries print comes twice, and no
// error box is tried on the display that refused.
TEST(SdlVideoTest, ARefusedDisplayIsWaitedForWithoutALineSaidTwice) {
  const std::string display = RefusedDisplay();
  ASSERT_FALSE(display.empty());
  // Without XDG_RUNTIME_DIR, as on a machine with no session: libraries that
  // look for a display there say so. Not under test, so that it would show its box.
  const std::string command =
      "env -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u OSTREL_UNDER_TEST DISPLAY=" + display +
      " '" SDL_VIDEO_PROBE "' 2>&1";
  std::string said;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[512];
  while (fgets(buffer, sizeof(buffer), pipe) != nullptr) said += buffer;
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << said;
  EXPECT_EQ(WEXITSTATUS(status), 1) << said;

  std::map<std::string, int> times;
  std::istringstream lines(said);
  for (std::string line; std::getline(lines, line);) ++times[line];
  for (const auto& [line, count] : times) EXPECT_EQ(count, 1) << line;
  EXPECT_NE(said.find("[Error] No display: the display cannot be opened"), std::string::npos) << said;
  EXPECT_EQ(said.find("could not be shown"), std::string::npos) << said;
}

}  // namespace

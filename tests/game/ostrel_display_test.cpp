// The real program on a display of its own: its window appears with its title
// and size, shows the menu level built from the content, and closing it ends
// the program with exit code 0.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/dxtk/image_files.h"
#include "tests/platform/win32/patience.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Capture(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof(buffer), pipe) != nullptr) output += buffer;
    pclose(pipe);
  }
  return output;
}

// While it lives, an X error (a window that is gone, or not yet mapped) is an
// answer the caller checks, not a failure that ends the test program; the
// handler before it is put back after.
class XErrorsIgnored {
 public:
  XErrorsIgnored() : m_previous(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; })) {}
  ~XErrorsIgnored() { XSetErrorHandler(m_previous); }
  XErrorsIgnored(const XErrorsIgnored&) = delete;
  XErrorsIgnored& operator=(const XErrorsIgnored&) = delete;

 private:
  XErrorHandler m_previous;
};

// `errors`: where standard error goes; empty leaves it as it is, "/dev/null" silences it.
// `showBoxes`: the program shows its message boxes as it does for a player,
// instead of only writing them to standard error as it does under test.
pid_t Spawn(const fs::path& directory, const std::string& display, const char* program,
            std::initializer_list<const char*> arguments, const fs::path& errors = {}, bool showBoxes = false) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(127);
  if (showBoxes) unsetenv("OSTREL_UNDER_TEST");
  if (display == "none") {
    unsetenv("DISPLAY");
  } else if (!display.empty()) {
    setenv("DISPLAY", display.c_str(), 1);
  }
  std::freopen("/dev/null", "w", stdout);
  if (!errors.empty()) std::freopen(errors.c_str(), "w", stderr);
  std::vector<char*> argv{const_cast<char*>(program)};
  for (const char* argument : arguments) argv.push_back(const_cast<char*>(argument));
  argv.push_back(nullptr);
  execvp(program, argv.data());
  _exit(127);
}

// An Xvfb of this test alone, so that no other test's window shares the title.
// Xvfb picks a free display itself and names it once it accepts clients.
class PrivateDisplay {
 public:
  PrivateDisplay() {
    int ready[2];
    if (pipe(ready) != 0) return;
    const std::string fd = std::to_string(ready[1]);
    m_pid = Spawn({}, "", "Xvfb", {"-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, "/dev/null");
    close(ready[1]);
    std::string number;
    pollfd readable{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&readable, 1, static_cast<int>(kPatience.count())) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (!number.empty()) m_name = ":" + number;
  }
  ~PrivateDisplay() {
    if (m_connection != nullptr) XCloseDisplay(m_connection);
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
  }
  bool Up() const { return !m_name.empty(); }
  const std::string& Name() const { return m_name; }
  // A tool run on the display; the time limit only ends a tool that hangs.
  std::string X(const std::string& command) const {
    return Capture("DISPLAY=" + m_name + " timeout 120 " + command + " 2>/dev/null");
  }
  // The pixels of `window` as the server shows them, 8-bit RGB row after row;
  // empty when the window is not (or no longer) there. Read straight from the
  // server: a tool asked for a window that goes away meanwhile can wait forever.
  std::vector<std::uint8_t> Pixels(const std::string& window) {
    if (m_connection == nullptr) m_connection = XOpenDisplay(m_name.c_str());
    if (m_connection == nullptr || window.empty()) return {};
    const XErrorsIgnored goneWindows;
    const Window id = static_cast<Window>(std::stoul(window));
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(m_connection, id, &attributes) == 0 || attributes.map_state != IsViewable) return {};
    XImage* image = XGetImage(m_connection, id, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    std::vector<std::uint8_t> rgb;
    rgb.reserve(std::size_t(image->width) * image->height * 3);
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        rgb.push_back(static_cast<std::uint8_t>((pixel >> 16) & 0xFF));
        rgb.push_back(static_cast<std::uint8_t>((pixel >> 8) & 0xFF));
        rgb.push_back(static_cast<std::uint8_t>(pixel & 0xFF));
      }
    }
    XDestroyImage(image);
    return rgb;
  }

 private:
  pid_t m_pid = -1;
  std::string m_name;
  Display* m_connection = nullptr;
};

class OstrelDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_display.Up());
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_directory =
        fs::temp_directory_path() / (std::string("ostrel_run_") + info->name() + "_" + std::to_string(getpid()));
    fs::create_directories(m_directory);
    // The program's content as staged, seen from a folder whose options the test chooses.
    for (const auto& entry : fs::directory_iterator(OSTREL_RUN_DIR)) {
      const std::string name = entry.path().filename().string();
      if (name == "ostrel" || name == "EngineOptions.xml" || name == "imgui.ini") continue;
      fs::create_symlink(entry.path(), m_directory / name);
    }
  }
  void TearDown() override {
    Stop();
    fs::remove_all(m_directory);
  }

  // Ends the program a case left running, so that its window is not taken for the next one's.
  void Stop() {
    if (m_program <= 0) return;
    kill(m_program, SIGKILL);
    waitpid(m_program, nullptr, 0);
    m_program = -1;
  }
  void Start() {
    Stop();
    m_program = Spawn(m_directory, m_display.Name(), OSTREL_PROGRAM, {});
  }
  // The program with its standard error kept, for what it says.
  void StartQuietly(const std::string& display) {
    Stop();
    m_program = Spawn(m_directory, display, OSTREL_PROGRAM, {}, m_directory / "stderr.txt");
  }
  std::string Said() {
    std::ifstream in(m_directory / "stderr.txt");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Swaps the staged link `name` for a copy the test may change.
  void OwnCopyOf(const std::string& name) {
    const fs::path path = m_directory / name;
    const fs::path target = fs::read_symlink(path);
    fs::remove(path);
    fs::copy(target, path, fs::copy_options::recursive);
  }

  std::string FindWindow() {
    std::string id;
    WaitFor([&] {
      id = m_display.X("xdotool search --name '^Ostrel Universe$'");
      return !id.empty() || Ended();
    });
    return id.substr(0, id.find('\n'));
  }

  std::pair<int, int> SizeOf(const std::string& window) {
    const std::string info = m_display.X("xwininfo -id " + window);
    const auto read = [&info](const std::string& key) {
      const auto at = info.find(key);
      return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + key.size());
    };
    return {read("Width: "), read("Height: ")};
  }

  // The window's pixels as the X server shows them, 8-bit RGB row after row;
  // empty when the grab fails.
  std::vector<std::uint8_t> Grab(const std::string& window) { return m_display.Pixels(window); }

  using Rgb = std::array<std::uint8_t, 3>;
  static bool Is(const std::vector<std::uint8_t>& rgb, int width, int x, int y, Rgb colour) {
    const std::uint8_t* pixel = rgb.data() + (std::size_t(y) * width + x) * 3;
    return pixel[0] == colour[0] && pixel[1] == colour[1] && pixel[2] == colour[2];
  }
  static bool Corners(const std::vector<std::uint8_t>& rgb, int width, int height, Rgb colour) {
    return Is(rgb, width, 0, 0, colour) && Is(rgb, width, width - 1, 0, colour) &&
           Is(rgb, width, 0, height - 1, colour) && Is(rgb, width, width - 1, height - 1, colour);
  }
  static std::string Describe(const std::vector<std::uint8_t>& rgb, int width, int height) {
    std::string text;
    for (const auto& [x, y] : {std::pair{0, 0}, {width - 1, height - 1}, {width / 2, height / 2}}) {
      const std::uint8_t* pixel = rgb.data() + (std::size_t(y) * width + x) * 3;
      text += "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(pixel[0]) + " " +
              std::to_string(pixel[1]) + " " + std::to_string(pixel[2]) + "; ";
    }
    return text;
  }
  // A screenshot of the window, kept next to the tests for a person to look at.
  void Keep(const std::string& window, const std::string& name) {
    fs::create_directories(OSTREL_SCREENSHOT_DIR);
    m_display.X("import -window " + window + " " + OSTREL_SCREENSHOT_DIR + "/" + name + ".png");
  }
  // A level frame: neither the menu's white nor the loading screen's black in
  // the corners, the sky above and the green ground below the middle.
  static bool InLevel(const std::vector<std::uint8_t>& rgb, int width, int height) {
    const auto at = [&](int x, int y) { return rgb.data() + (std::size_t(y) * width + x) * 3; };
    const std::uint8_t* corner = at(width - 1, 0);
    const bool plain = (corner[0] == 0 && corner[1] == 0 && corner[2] == 0) ||
                       (corner[0] == 255 && corner[1] == 255 && corner[2] == 255);
    const std::uint8_t* ground = at(width / 2, height - 20);
    return !plain && ground[1] > ground[0] && ground[1] > ground[2];
  }
  // Where the UI library lays out the menu's button `index` (0 "Play", 1
  // "Quit"): its first window at (60, 60), a 19-pixel title bar, buttons 22
  // pixels apart.
  static std::pair<int, int> MenuButton(int index) { return {80, 92 + 22 * index}; }
  // The menu as it shows once the intro is over: a white background and the
  // "Main Menu" window's blue buttons over it, where the intro has only greys.
  static bool MenuShown(const std::vector<std::uint8_t>& rgb, int width, int height) {
    if (!Corners(rgb, width, height, {255, 255, 255})) return false;
    for (const int index : {0, 1}) {
      const auto [x, y] = MenuButton(index);
      const std::uint8_t* pixel = rgb.data() + (std::size_t(y) * width + x) * 3;
      if (pixel[2] < pixel[0] + 40) return false;
    }
    return true;
  }
  // The UI library draws a button under the pointer in its full blue, where
  // one at rest lets the window's grey through.
  static bool ButtonHovered(const std::vector<std::uint8_t>& rgb, int width, int index) {
    const auto [x, y] = MenuButton(index);
    const std::uint8_t* pixel = rgb.data() + (std::size_t(y) * width + x) * 3;
    return 2 * pixel[0] < pixel[2];
  }
  // Waits until the "Main Menu" window is drawn, or the program ends.
  bool WaitForMenu(const std::string& window) {
    const auto [width, height] = SizeOf(window);
    std::string seen;
    const bool shown = WaitFor([&] {
      if (Ended()) return true;
      const std::vector<std::uint8_t> rgb = Grab(window);
      if (rgb.size() != std::size_t(width) * height * 3) return false;
      seen = Describe(rgb, width, height);
      return MenuShown(rgb, width, height);
    });
    EXPECT_FALSE(Ended()) << "the program ended before its menu showed";
    EXPECT_TRUE(shown) << "no menu: " << seen;
    return shown && !Ended();
  }
  // Clicks the menu's button `index`. The mouse moves there first, so the
  // button is hovered when pressed; the UI library queues the three events, so
  // they count however few frames the program draws meanwhile.
  void ClickMenuButton(const std::string& window, int index) {
    const auto [x, y] = MenuButton(index);
    m_display.X("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
                " sleep 0.3 mousedown 1 sleep 0.2 mouseup 1");
  }
  // The loading screen: black around the "loading" actor's picture.
  static bool Loading(const std::vector<std::uint8_t>& rgb, int width, int height) {
    return Corners(rgb, width, height, {0, 0, 0}) && !Is(rgb, width, width / 2, height / 2, {0, 0, 0});
  }
  // The level's view is on: the debug "Actor Menu" window, which the level
  // shows whatever its content (even none), has its first blue row where the
  // menu had "Play", and the menu's white background is gone.
  static bool LevelViewShown(const std::vector<std::uint8_t>& rgb, int width, int height) {
    if (Corners(rgb, width, height, {255, 255, 255})) return false;
    const auto [x, y] = MenuButton(0);
    const std::uint8_t* pixel = rgb.data() + (std::size_t(y) * width + x) * 3;
    return pixel[2] >= pixel[0] + 40;
  }

  // Alt+F4 to the focused window: the system's close, as the player gives it.
  void Close(const std::string& window) { m_display.X("xdotool windowfocus --sync " + window + " key alt+F4"); }

  // Whether the program has ended, leaving its exit status to be collected.
  bool Ended() const {
    siginfo_t info{};
    return m_program > 0 && waitid(P_PID, static_cast<id_t>(m_program), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == m_program;
  }
  // A program that ends returns at once; the limit only bounds a hang.
  std::optional<int> ExitCode(std::chrono::milliseconds limit = kPatience) {
    int status = 0;
    if (!WaitFor([&] { return waitpid(m_program, &status, WNOHANG) == m_program; }, limit)) return std::nullopt;
    m_program = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  PrivateDisplay m_display;
  fs::path m_directory;
  pid_t m_program = -1;
};

TEST_F(OstrelDisplayTest, WindowTakesItsSizeFromTheOptionsFileAndClosingEndsWithZero) {
  std::ofstream(m_directory / "EngineOptions.xml")
      << "<EngineOptions><Graphics><Width>640</Width><Height>480</Height></Graphics></EngineOptions>";
  Start();
  const std::string window = FindWindow();
  ASSERT_FALSE(window.empty());
  EXPECT_EQ(SizeOf(window), std::make_pair(640, 480));

  Close(window);
  EXPECT_EQ(ExitCode(), std::optional<int>(0));
  EXPECT_TRUE(m_display.X("xdotool search --name '^Ostrel Universe$'").empty());
}

TEST_F(OstrelDisplayTest, WithoutOptionsFileTheWindowIs800By600) {
  Start();
  const std::string window = FindWindow();
  ASSERT_FALSE(window.empty());
  EXPECT_EQ(SizeOf(window), std::make_pair(800, 600));

  Close(window);
  EXPECT_EQ(ExitCode(), std::optional<int>(0));
}

TEST_F(OstrelDisplayTest, TheMenuIntroBrightensBehindTheLogoAndEscapeDoesNothingThere) {
  Start();
  const std::string window = FindWindow();
  ASSERT_FALSE(window.empty());
  const auto [width, height] = SizeOf(window);
  ASSERT_EQ(std::make_pair(width, height), std::make_pair(800, 600));

  // The intro ends on a white background with the "logo" actor's picture in the middle.
  std::string seen;
  const bool shown = WaitFor([&] {
    const std::vector<std::uint8_t> rgb = Grab(window);
    if (rgb.size() != std::size_t(width) * height * 3) return false;
    seen = Describe(rgb, width, height);
    return Corners(rgb, width, height, {255, 255, 255}) && !Is(rgb, width, width / 2, height / 2, {255, 255, 255});
  });
  EXPECT_TRUE(shown) << seen;
  Keep(window, "menu");

  // Escape, then the pointer onto "Play": the button shows hovered only in a
  // frame after the one that read the key. The pointer then leaves it again:
  // a quit asked for while reading the key would end the program before the
  // next frame could show the button at rest.
  const std::string away = " mousemove --window " + window + " 700 550";
  const auto [x, y] = MenuButton(0);
  const std::string onPlay = " mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y);
  m_display.X("xdotool" + away);
  ASSERT_TRUE(WaitForMenu(window));
  for (const bool hovered : {true, false}) {
    SCOPED_TRACE(hovered ? "pointer on \"Play\"" : "pointer away again");
    m_display.X(hovered ? "xdotool windowfocus --sync " + window + " key Escape" + onPlay : "xdotool" + away);
    std::string seen;
    ASSERT_TRUE(WaitFor([&] {
      if (Ended()) return true;
      const std::vector<std::uint8_t> rgb = Grab(window);
      if (rgb.size() != std::size_t(width) * height * 3) return false;
      seen = Describe(rgb, width, height);
      return MenuShown(rgb, width, height) && ButtonHovered(rgb, width, 0) == hovered;
    })) << seen;
    ASSERT_FALSE(Ended()) << "Escape ended the program in the menu";
  }

  Close(window);
  EXPECT_EQ(ExitCode(), std::optional<int>(0));
}

// The window's top-left pixel read straight from the X server, about every
// 2 ms from the moment the window exists: the menu's background must pass
// through grey on its way from black to white, on however slow a machine. How
// fast it fades, step by step, is checked where the clock is the test's own
// (the game flow tests); here only what no load on the machine can change.
TEST_F(OstrelDisplayTest, TheMenuBackgroundBrightensThroughGreyOnTheRealProgram) {
  Start();
  const std::string window = FindWindow();
  ASSERT_FALSE(window.empty());
  Display* display = XOpenDisplay(m_display.Name().c_str());
  ASSERT_NE(display, nullptr);
  // A read while the window is not yet mapped fails; Xlib's default answer would end the test.
  const XErrorsIgnored unmapped;
  const Window id = static_cast<Window>(std::stoul(window));

  std::vector<unsigned long> seen;  // each new corner colour, as 0xRRGGBB
  bool grey = false;
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < end) {
    XImage* image = XGetImage(display, id, 0, 0, 1, 1, AllPlanes, ZPixmap);
    if (image != nullptr) {
      const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFul;
      XDestroyImage(image);
      if (seen.empty() || seen.back() != pixel) seen.push_back(pixel);
      const unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
      grey = grey || (r == g && g == b && r != 0 && r != 255);
      if (pixel == 0xFFFFFFul) break;
    }
    std::this_thread::sleep_for(2ms);
  }
  XCloseDisplay(display);

  std::string colours;
  for (const unsigned long pixel : seen) {
    char text[16];
    std::snprintf(text, sizeof(text), "%06lx ", pixel);
    colours += text;
  }
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 0xFFFFFFul) << "corner colours seen: " << colours;
  EXPECT_TRUE(grey) << "no grey on the way to white: corner colours seen: " << colours;

  Close(window);
  EXPECT_EQ(ExitCode(), std::optional<int>(0));
}

TEST_F(OstrelDisplayTest, QuitInTheMenuEndsTheProgram) {
  Start();
  const std::string window = FindWindow();
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(WaitForMenu(window));
  ClickMenuButton(window, 1);
  EXPECT_EQ(ExitCode(), std::optional<int>(0));
}

TEST_F(OstrelDisplayTest, PlayLeadsThroughTheLoadingScreenIntoTheLevelWhichEndsByItself) {
  Start();
  const std::string window = FindWindow();
  ASSERT_FALSE(window.empty());
  const auto [width, height] = SizeOf(window);
  ASSERT_TRUE(WaitForMenu(window));
  ClickMenuButton(window, 0);
  const auto clicked = std::chrono::steady_clock::now();

  std::string seen;
  EXPECT_TRUE(WaitFor([&] {
    const std::vector<std::uint8_t> rgb = Grab(window);
    if (rgb.size() != std::size_t(width) * height * 3) return false;
    seen = Describe(rgb, width, height);
    return Loading(rgb, width, height);
  })) << seen;
  Keep(window, "loading");

  // The level: sky and ground instead of the loading screen, and frames that
  // change as the camera pans.
  std::vector<std::uint8_t> early;
  ASSERT_TRUE(WaitFor([&] {
    early = Grab(window);
    if (early.size() != std::size_t(width) * height * 3) return false;
    seen = Describe(early, width, height);
    return InLevel(early, width, height);
  })) << seen;
  Keep(window, "level_early");
  // A twentieth of the window changes while the camera pans, however many
  // frames the machine manages meanwhile.
  std::vector<std::uint8_t> later;
  bool levelAll = true;
  bool moved = false;
  WaitFor([&] {
    if (Ended()) return true;
    later = Grab(window);
    if (later.size() != early.size()) return false;
    levelAll = levelAll && InLevel(later, width, height);
    std::size_t changed = 0;
    for (std::size_t i = 0; i < later.size(); i += 3) changed += later[i] != early[i] || later[i + 1] != early[i + 1];
    moved = changed > later.size() / 3 / 20;
    return moved;
  });
  EXPECT_TRUE(moved) << "the view did not move";
  EXPECT_TRUE(levelAll) << Describe(later, width, height);
  Keep(window, "level_later");

  // The camera pans for 30 s of the level's time, which runs no faster than the
  // wall clock; then the program ends by itself.
  int status = 0;
  EXPECT_TRUE(WaitFor([&] { return waitpid(m_program, &status, WNOHANG) == m_program; }));
  m_program = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_GE(std::chrono::steady_clock::now() - clicked, 30s);
}

// In the level, Escape or closing the window ends the program with 0 within
// the frame that reads the key and the next: "at once" is counted in frames,
// which a machine of any speed draws in the same order, not in seconds. A
// level that went on would show a new picture with every frame as its camera
// pans, until it ends by itself, also with 0, half a minute later.
TEST_F(OstrelDisplayTest, EscapeOrClosingTheWindowInTheLevelEndsWithinTwoFramesWithZero) {
  // The frame being drawn when the key comes, and the one that reads it.
  constexpr int kMostPictures = 2;
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "closing the window");
    Start();
    const std::string window = FindWindow();
    ASSERT_FALSE(window.empty());
    const auto [width, height] = SizeOf(window);
    ASSERT_TRUE(WaitForMenu(window));
    ClickMenuButton(window, 0);
    ASSERT_TRUE(WaitFor([&] {
      const std::vector<std::uint8_t> rgb = Grab(window);
      return rgb.size() == std::size_t(width) * height * 3 && InLevel(rgb, width, height);
    }));
    if (escape) {
      m_display.X("xdotool windowfocus --sync " + window + " key Escape");
    } else {
      Close(window);
    }
    // The key is with the program once the tool has ended; every picture the
    // window shows from the next grab on was drawn after it came.
    std::vector<std::uint8_t> last = Grab(window);
    int pictures = 0;
    ASSERT_TRUE(WaitFor([&] {
      if (Ended()) return true;
      std::vector<std::uint8_t> rgb = Grab(window);
      if (!rgb.empty() && !last.empty() && rgb != last) ++pictures;
      if (!rgb.empty()) last = std::move(rgb);
      return pictures > kMostPictures;
    })) << "the program neither ended nor drew on";
    EXPECT_LE(pictures, kMostPictures) << "the level went on after the key";
    EXPECT_EQ(ExitCode(), std::optional<int>(0));
  }
}

// Content a player could break, and how the program must answer: a message that
// names the file and the reason, and an exit code that is not success.
TEST_F(OstrelDisplayTest, BrokenContentIsReportedAndEndsWithAFailureCode) {
  const std::string font = "data/fonts/comic_sans_ms_16.sprite";
  const std::string fontError = "Failed to load the sprite font \"" + font + "\": ";
  const std::string levelError = "Failed to load the level \"MainMenu.xml\": ";
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> breakIt;
    std::string said;
  };
  const auto write = [](const fs::path& file, const std::string& text) {
    fs::remove_all(file);
    std::ofstream(file, std::ios::binary) << text;
  };
  std::string deep;
  for (int i = 0; i < 40000; ++i) deep += "<a>";
  const Case cases[] = {
      {"font missing", [&](const fs::path& d) { fs::remove(d / font); }, fontError + "SpriteFont: no such file"},
      {"font empty", [&](const fs::path& d) { write(d / font, ""); }, fontError},
      {"font corrupt", [&](const fs::path& d) { write(d / font, std::string(300, '\x7f')); }, fontError},
      {"font an image",
       [&](const fs::path& d) {
         const std::vector<std::uint8_t> png = EncodeImage(ImageFileKind::Png, 4, 4, 4, std::vector<std::uint8_t>(64, 90));
         write(d / font, std::string(png.begin(), png.end()));
       },
       fontError + "SpriteFont: \"" + font + "\": Not a sprite font: missing the sprite-font signature"},
      {"font a folder",
       [&](const fs::path& d) {
         fs::remove(d / font);
         fs::create_directory(d / font);
       },
       fontError + "SpriteFont: not a regular file"},
      {"level missing", [](const fs::path& d) { fs::remove(d / "MainMenu.xml"); }, levelError + "no such file."},
      {"level empty", [&](const fs::path& d) { write(d / "MainMenu.xml", ""); }, levelError + "the file is empty."},
      {"level a folder",
       [](const fs::path& d) {
         fs::remove(d / "MainMenu.xml");
         fs::create_directory(d / "MainMenu.xml");
       },
       levelError + "not a regular file."},
      {"level cut short", [&](const fs::path& d) { write(d / "MainMenu.xml", "<MainMenu>\n  <Actors>\n"); },
       levelError + "Error reading end tag at line 3, column 1."},
      {"level nested 40,000 deep", [&](const fs::path& d) { write(d / "MainMenu.xml", deep); },
       levelError + "elements nested deeper than 256 levels."},
      {"window larger than any screen",
       [&](const fs::path& d) {
         write(d / "EngineOptions.xml",
               "<EngineOptions><Graphics><Width>20000</Width><Height>20000</Height></Graphics></EngineOptions>");
       },
       "CreateWindowEx Failed for window: Ostrel Universe (20000 x 20000); the size is Width and Height in "
       "\"EngineOptions.xml\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(m_directory / "EngineOptions.xml");
    if (fs::is_symlink(m_directory / "data")) OwnCopyOf("data");
    fs::remove_all(m_directory / "data" / "fonts");
    fs::copy(fs::path(OSTREL_RUN_DIR) / "data" / "fonts", m_directory / "data" / "fonts");
    fs::remove_all(m_directory / "MainMenu.xml");
    fs::copy(fs::path(OSTREL_RUN_DIR) / "MainMenu.xml", m_directory / "MainMenu.xml");
    c.breakIt(m_directory);

    StartQuietly(m_display.Name());
    EXPECT_EQ(ExitCode(), std::optional<int>(1));
    const std::string said = Said();
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
}

// Files the level loads after "Play", each missing, empty or corrupted on a
// copy of the content: the program takes the fallback the file has (an actor
// whose model does not import is left out, a texture turns grey, a stage
// without its shader object draws nothing, the music stays silent) or names
// the file and ends with a failure code; it never crashes or hangs.
class BrokenLevelContentTest : public OstrelDisplayTest {
 protected:
  enum Damage { Missing, Empty, Corrupt };
  struct Case {
    std::string file;
    Damage damage;
    // Part of what the program says on standard error; empty where it says nothing.
    std::string said;
    // The program ends by itself with this code; none when it plays on until closed.
    std::optional<int> fatal = std::nullopt;
    // Whether the menu still shows, so that "Play" can be pressed; without it
    // the case ends once the message is said.
    bool menu = true;
  };

  // A full copy of the staged content, so that each case breaks only its own file.
  void FreshCopy() {
    fs::remove_all(m_directory);
    fs::create_directories(m_directory);
    for (const auto& entry : fs::directory_iterator(OSTREL_RUN_DIR)) {
      const std::string name = entry.path().filename().string();
      if (name == "ostrel" || name == "EngineOptions.xml" || name == "imgui.ini") continue;
      fs::copy(entry.path(), m_directory / name, fs::copy_options::recursive);
    }
  }

  void Check(const Case& c) {
    const char* damages[] = {"missing", "empty", "corrupt"};
    SCOPED_TRACE(c.file + " " + damages[c.damage]);
    FreshCopy();
    const fs::path file = m_directory / c.file;
    ASSERT_TRUE(fs::is_regular_file(file));
    if (c.damage == Missing) {
      fs::remove(file);
    } else {
      // Corrupt: the first half of the file followed by bytes no format expects there.
      std::ifstream in(file, std::ios::binary);
      std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      in.close();
      bytes = c.damage == Empty ? "" : bytes.substr(0, bytes.size() / 2) + std::string(64, '\xff');
      std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    StartQuietly(m_display.Name());
    const std::string window = FindWindow();
    ASSERT_FALSE(window.empty()) << Said();
    const auto [width, height] = SizeOf(window);
    if (c.menu) {
      ASSERT_TRUE(WaitForMenu(window));
      ClickMenuButton(window, 0);
    }
    // A fatal case waits for the program to end; any other for what it says
    // and for the level's view past the loading screen, or for an end it
    // should not have come to.
    int status = 0;
    bool ended = false;
    bool said = c.said.empty();
    bool levelShown = !c.menu;
    const bool settled = WaitFor([&] {
      ended = waitpid(m_program, &status, WNOHANG) == m_program;
      if (ended || c.fatal) return ended;
      said = said || Said().find(c.said) != std::string::npos;
      if (!said) return false;
      if (!levelShown) {
        const std::vector<std::uint8_t> rgb = Grab(window);
        levelShown = rgb.size() == std::size_t(width) * height * 3 && LevelViewShown(rgb, width, height);
      }
      return levelShown;
    });
    if (ended) m_program = -1;
    if (c.fatal) {
      ASSERT_TRUE(ended) << "still running: " << Said();
      EXPECT_FALSE(WIFSIGNALED(status)) << "signal " << WTERMSIG(status) << ": " << Said();
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == *c.fatal) << status << ": " << Said();
    } else {
      ASSERT_FALSE(ended) << "ended (status " << status << "): " << Said();
      EXPECT_TRUE(settled) << (said ? "" : "not said: " + c.said + "; ")
                           << (levelShown ? "" : "the level's view never showed; ") << "said: " << Said();
      Close(window);
      // Closing takes a few frames, slow ones in the sanitizer build on a busy
      // machine; a hang takes longer than the wait.
      EXPECT_EQ(ExitCode(), std::optional<int>(0)) << Said();
    }
    if (!c.said.empty()) {
      EXPECT_NE(Said().find(c.said), std::string::npos) << Said();
    }
  }
};

TEST_F(BrokenLevelContentTest, ModelsAndTextures) {
  const Case cases[] = {
      {"data/models/crate.obj", Missing, "Model \"data/models/crate.obj\" not imported: no such file"},
      {"data/models/crate.obj", Empty, "Model \"data/models/crate.obj\""},
      {"data/models/crate.obj", Corrupt, "Model \"data/models/crate.obj\""},
      {"data/models/crate.mtl", Corrupt, ""},
      {"data/textures/crate.png", Missing,
       "Texture \"data/textures/crate.png\": no such file; drawn plain grey instead"},
      {"data/textures/crate.png", Empty, "Texture \"data/textures/crate.png\": "},
      {"data/textures/crate.png", Corrupt, "Texture \"data/textures/crate.png\": "},
      {"data/textures/sky_cube.dds", Corrupt, ""},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(BrokenLevelContentTest, ShaderObjectsAndMusic) {
  const std::string shaderError = "Failed to load shader: ";
  const Case cases[] = {
      {"data/shaders/mesh_lit_ps.cso", Missing, shaderError + "data/shaders/mesh_lit_ps.cso"},
      {"data/shaders/mesh_lit_vs.cso", Empty, "data/shaders/mesh_lit_vs.cso"},
      {"data/shaders/smoke_gs.cso", Corrupt, "data/shaders/smoke_gs.cso"},
      {"vertex_shader_shadow.cso", Corrupt, "vertex_shader_shadow.cso"},
      {"data/sound/Velor-Astra-Fenn.mp3", Missing,
       "Music \"data/sound/Velor-Astra-Fenn.mp3\" could not be played: it is not there as a file"},
      {"data/sound/Velor-Astra-Fenn.mp3", Empty, "Music \"data/sound/Velor-Astra-Fenn.mp3\" could not be played"},
      {"data/sound/Velor-Astra-Fenn.mp3", Corrupt, ""},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(BrokenLevelContentTest, ActorAndLevelFiles) {
  const std::string levelError = "Failed to load the level \"World.xml\": ";
  const Case cases[] = {
      {"data/actors/wolf.xml", Missing, "Actor file \"data/actors/wolf.xml\" not loaded: no such file"},
      {"data/actors/wolf.xml", Empty, "Actor file \"data/actors/wolf.xml\" not loaded: "},
      {"data/actors/wolf.xml", Corrupt, "Actor file \"data/actors/wolf.xml\" not loaded: "},
      // The menu's own actors, which its fades and "Play" look for by name.
      {"data/actors/logo.xml", Missing, "Actor file \"data/actors/logo.xml\" not loaded: no such file", std::nullopt,
       false},
      {"data/models/loading.obj", Corrupt, ""},
      {"World.xml", Missing, levelError + "no such file."},
      {"World.xml", Empty, levelError + "the file is empty."},
      {"World.xml", Corrupt, levelError},
  };
  for (const Case& c : cases) Check(c);
}

// Content a careless or hostile author writes, each on a fresh copy of the
// content: the program bounds what it builds, or drops or replaces what it
// cannot use, says so once on standard error naming the file, and plays on.
// Each case ends as soon as the message and (after "Play") the level are seen.
class CarelessContentTest : public BrokenLevelContentTest {
 protected:
  struct Change {
    const char* name;
    std::function<void(const fs::path&)> change;
    // What the program says, exactly once; empty where it says nothing.
    std::string said;
    // Whether the case needs the level: after "Play", a level frame is awaited.
    bool play = true;
    // Whether the level shows its sky and ground; an emptied level, a sky
    // without its picture or actors without their shader do not.
    bool levelFrame = true;
  };

  static std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }
  // `from` must be in the file: a case that changes nothing tests nothing.
  static void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Text(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    Write(file, text.replace(at, from.size(), to));
  }
  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
  }

  void Check(const Change& c) {
    SCOPED_TRACE(c.name);
    FreshCopy();
    c.change(m_directory);
    if (::testing::Test::HasFatalFailure()) return;

    StartQuietly(m_display.Name());
    const std::string window = FindWindow();
    ASSERT_FALSE(window.empty()) << Said();
    const auto [width, height] = SizeOf(window);
    if (c.play) {
      ASSERT_TRUE(WaitForMenu(window));
      ClickMenuButton(window, 0);
    }
    std::string seen;
    const bool shown = WaitFor([&] {
      if (Ended()) return true;
      if (!c.said.empty() && Said().find(c.said) == std::string::npos) return false;
      if (!c.play || !c.levelFrame) return true;
      const std::vector<std::uint8_t> rgb = Grab(window);
      if (rgb.size() != std::size_t(width) * height * 3) return false;
      seen = Describe(rgb, width, height);
      return InLevel(rgb, width, height);
    });
    ASSERT_FALSE(Ended()) << "the program ended: " << Said();
    EXPECT_TRUE(shown) << seen << "\n" << Said();
    if (!c.said.empty()) {
      EXPECT_EQ(Count(Said(), c.said), 1u) << Said();
    }
    Close(window);
    EXPECT_EQ(ExitCode(), std::optional<int>(0)) << Said();
  }
};

TEST_F(CarelessContentTest, CountsAndSizesAreBoundedWhereTheyAreRead) {
  const auto pers = [](const std::string& health, const std::string& total) {
    return [=](const fs::path& d) {
      Replace(d / "data/actors/pers.xml", "<Health>5</Health>", "<Health>" + health + "</Health>");
      Replace(d / "data/actors/pers.xml", "<TotalHealth>5</TotalHealth>", "<TotalHealth>" + total + "</TotalHealth>");
    };
  };
  const auto sky = [](const std::string& slices, const std::string& stacks) {
    return [=](const fs::path& d) {
      Replace(d / "data/actors/sky.xml", "<SkySphereSliceCount>30<", "<SkySphereSliceCount>" + slices + "<");
      Replace(d / "data/actors/sky.xml", "<SkySphereStackCount>30<", "<SkySphereStackCount>" + stacks + "<");
    };
  };
  const std::string crate = "data/models/crate.obj";
  const Change cases[] = {
      {"a billion hearts", pers("1000000000", "1000000000"),
       "\"data/actors/pers.xml\": StatsRenderComponent shows 32 hearts, not 1000000000: a row holds at most 32"},
      {"health of the smallest int", pers("-2147483648", "-2147483648"), ""},
      {"sky of 20,000 slices and stacks", sky("20000", "20000"),
       "\"data/actors/sky.xml\": SkySphereSliceCount 20000 lowered to 256, the most a sky sphere is built with"},
      {"sky of a billion slices", sky("1000000000", "30"),
       "\"data/actors/sky.xml\": SkySphereSliceCount 1000000000 lowered to 256"},
      {"100,000 actors in the level",
       [](const fs::path& d) {
         std::string crates;
         for (int i = 0; i < 100000; ++i) crates += "<Actor resource=\"data/actors/crate.xml\"/>\n";
         Replace(d / "World.xml", "  </Actors>", crates + "  </Actors>");
       },
       "Level \"World.xml\" places 100028 actors; the 99772 past the first 256 are left out"},
      {"a 60 MB model", [&](const fs::path& d) { fs::resize_file(d / crate, 60u << 20); },
       "Model \"" + crate + "\" not imported: larger than 4 MiB, the most a model may be"},
      {"a face of 300,000 corners",
       [&](const fs::path& d) {
         std::string face = "f";
         for (int i = 0; i < 300000; ++i) face += " " + std::to_string(i % 8 + 1);
         Write(d / crate, Text(d / crate) + face + "\n");
       },
       "Model \"" + crate + "\" not imported: a face has 300000 corners, more than 256"},
      {"a material library named as a folder",
       [&](const fs::path& d) { Replace(d / crate, "mtllib crate.mtl", "mtllib crate.mt/"); },
       "Model \"" + crate + "\" not imported: material library \"crate.mt/\" names a folder, not a file"},
      {"a 16384 x 2 image",
       [](const fs::path& d) {
         Write(d / "data/textures/crate.png", [] {
           const std::vector<std::uint8_t> bytes =
               EncodeImage(ImageFileKind::Png, 16384, 2, 4, std::vector<std::uint8_t>(16384 * 2 * 4, 200));
           return std::string(bytes.begin(), bytes.end());
         }());
       },
       "Texture \"data/textures/crate.png\": larger than 4096 texels a side"},
  };
  for (const Change& c : cases) Check(c);
}

TEST_F(CarelessContentTest, WhatIsDroppedOrReplacedIsSaidOnceWithTheFile) {
  const std::string crate = "data/models/crate.obj";
  const Change cases[] = {
      {"an unknown component tag",
       [](const fs::path& d) { Replace(d / "data/actors/boar.xml", "</Actor>", "<NoSuchComponent/></Actor>"); },
       "Actor file \"data/actors/boar.xml\" not loaded: no component is called <NoSuchComponent>"},
      {"an actor file where the level belongs",
       [](const fs::path& d) {
         fs::copy_file(d / "data/actors/crate.xml", d / "World.xml", fs::copy_options::overwrite_existing);
       },
       "Level \"World.xml\" has no <Actors> under its root <Actor>: the level is empty", true, false},
      {"a missing texture", [](const fs::path& d) { fs::remove(d / "data/textures/crate.png"); },
       "Texture \"data/textures/crate.png\": no such file; drawn plain grey instead"},
      {"a texture that is a device",
       [](const fs::path& d) {
         Replace(d / "data/models/crate.mtl", "map_Kd data/textures/crate.png", "map_Kd /dev/zero");
       },
       "Texture \"/dev/zero\": not a regular file; drawn plain grey instead"},
      {"a texture of 0 x 0",
       [](const fs::path& d) {
         std::string png = Text(d / "data/textures/crate.png");
         png.replace(16, 8, std::string(8, '\0'));  // the header's width and height
         Write(d / "data/textures/crate.png", png);
       },
       "Texture \"data/textures/crate.png\": "},
      {"a flat image for the sky's cube map",
       [](const fs::path& d) {
         Replace(d / "data/actors/sky.xml", "data/textures/sky_day.dds", "data/textures/crate.png");
       },
       "Texture \"data/textures/crate.png\" is not a cube map: the sky has no picture", true, false},
      {"a vertex that is not a number",
       [&](const fs::path& d) { Replace(d / crate, "v 0.40000 -0.40000 -0.40000", "v nan -0.40000 -0.40000"); },
       "Model \"" + crate + "\": a vertex coordinate is not a finite number (line 4)"},
      {"a material library that is not there",
       [&](const fs::path& d) {
         Replace(d / crate, "mtllib crate.mtl", "mtllib gone.mtl");
         fs::remove(d / "data/models/crate.mtl");
       },
       "Model \"" + crate + "\": material library \"gone.mtl\" is not there: the model is drawn without its materials"},
      {"a sky cube map of a DXGI format the loader does not know",
       [](const fs::path& d) {
         // The same texels behind a DX10 header that names format 9999.
         std::string dds = Text(d / "data/textures/sky_day.dds");
         const std::uint32_t dx10[] = {9999, 3, 4, 1, 0};
         dds.insert(128, reinterpret_cast<const char*>(dx10), sizeof(dx10));
         const std::uint32_t fourCC[] = {0x4, 0x30315844};  // the pixel format's flags and "DX10"
         dds.replace(80, sizeof(fourCC), reinterpret_cast<const char*>(fourCC), sizeof(fourCC));
         Write(d / "data/textures/sky_day.dds", dds);
       },
       "Texture \"data/textures/sky_day.dds\": DXGI format 9999 is not one the loader reads; the sky has no picture",
       true, false},
      {"a texture coordinate past the list",
       [&](const fs::path& d) { Write(d / crate, Text(d / crate) + "f 1/999 2/1 3/1\n"); },
       "Model \"" + crate + "\": a face names texture coordinate 999 of "},
      {"a binary model",
       [&](const fs::path& d) {
         std::string bytes;
         for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 7919) % 251);
         Write(d / crate, bytes);
       },
       "Model \"" + crate + "\""},
      {"an unknown light type",
       [](const fs::path& d) { Replace(d / "data/actors/lamp.xml", "type=\"PointLight\"", "type=\"Lantern\""); },
       "Actor file \"data/actors/lamp.xml\": light type \"Lantern\" is none of DirectionalLight, PointLight, "
       "SpotLight; the light is directional"},
      {"an unknown force generator type",
       [](const fs::path& d) { Replace(d / "data/actors/planet.xml", ">GeoGravity<", ">Magnetism<"); },
       "Actor file \"data/actors/planet.xml\": force generator type \"Magnetism\" is neither Gravity nor "
       "GeoGravity; no force is applied"},
      {"a broken lit pixel shader, used by every lit actor",
       [](const fs::path& d) {
         const fs::path shader = d / "data/shaders/mesh_lit_ps.cso";
         Write(shader, Text(shader).substr(0, 40));
       },
       "data/shaders/mesh_lit_ps.cso", true, false},
  };
  for (const Change& c : cases) Check(c);
}

// Options that make the frame meaningless fall back to their defaults, each
// said with "EngineOptions.xml", the option and the value; the menu shows.
TEST_F(CarelessContentTest, OptionsThatMakeNoFrameFallBackToTheirDefaults) {
  const auto options = [](const std::string& inside) {
    return [=](const fs::path& d) { Write(d / "EngineOptions.xml", "<EngineOptions>" + inside + "</EngineOptions>"); };
  };
  const std::string file = "\"EngineOptions.xml\": ";
  const Change cases[] = {
      {"near = far", options("<Camera><ScreenNear>5</ScreenNear><ScreenFar>5</ScreenFar></Camera>"),
       file + "ScreenNear 5 and ScreenFar 5 leave nothing to see between them", false},
      {"near > far", options("<Camera><ScreenNear>9</ScreenNear><ScreenFar>2</ScreenFar></Camera>"),
       file + "ScreenNear 9 and ScreenFar 2 leave nothing to see between them", false},
      {"field of view 0", options("<Camera><Fov>0</Fov></Camera>"), file + "Fov 0 is not between 0 and 180", false},
      {"field of view 180", options("<Camera><Fov>180</Fov></Camera>"), file + "Fov 180 is not between", false},
      {"fog range 0", options("<Fog><FogRange>0</FogRange></Fog>"), file + "FogRange 0 is not above 0", false},
      {"a 1 x 1 window", options("<Graphics><Width>1</Width><Height>1</Height></Graphics>"),
       file + "<Width> \"1\" is less than 320, the narrowest window the menu and the level fit in; 320 is used"},
      {"a window larger than the screen", options("<Graphics><Width>16384</Width><Height>16384</Height></Graphics>"),
       file + "a window of Width 16384 and Height 16384 is larger than the screen (1280 x 1024); it falls back to "
              "800 x 600",
       false},
  };
  for (const Change& c : cases) Check(c);
}

// A start-up failure shows the error box on a plain X server with no helper
// program: SDL draws it with the server's core fonts. Its button ends the
// program with 1, and the line on standard error is still written.
TEST_F(OstrelDisplayTest, AStartUpFailureShowsTheErrorBoxOnTheDisplay) {
  fs::remove(m_directory / "MainMenu.xml");
  m_program = Spawn(m_directory, m_display.Name(), OSTREL_PROGRAM, {}, m_directory / "stderr.txt", true);
  // The box's title is UTF-8 text, which xdotool's name search does not read; xwininfo does.
  const auto findBox = [&] {
    const std::string info = m_display.X("xwininfo -name Error");
    const std::size_t at = info.find("Window id: ");
    return at == std::string::npos ? std::string() : info.substr(at + 11, info.find(' ', at + 11) - at - 11);
  };
  std::string box;
  ASSERT_TRUE(WaitFor(
      [&] {
        box = findBox();
        return !box.empty() || Ended();
      }))
      << Said();
  ASSERT_FALSE(box.empty()) << "no box: " << Said();
  EXPECT_NE(Said().find("[Error] Error: Failed to load the level \"MainMenu.xml\": no such file."), std::string::npos)
      << Said();
  EXPECT_EQ(Said().find("could not be shown"), std::string::npos) << Said();
  Keep(box, "error_box");
  const auto [width, height] = SizeOf(box);
  ASSERT_GT(width, 0);
  // The box's one button, "OK", sits centred along its bottom edge.
  m_display.X("xdotool mousemove --window " + box + " " + std::to_string(width / 2) + " " +
              std::to_string(height - 22) + " sleep 0.2 click 1");
  if (!WaitFor([&] { return findBox().empty(); }, 5s)) {
    m_display.X("xdotool windowfocus --sync " + box + " key Return");
  }
  EXPECT_EQ(ExitCode(), std::optional<int>(1)) << Said();
}

TEST_F(OstrelDisplayTest, WithoutADisplayItSaysSoAndFails) {
  StartQuietly("none");
  const std::optional<int> code = ExitCode();
  ASSERT_TRUE(code.has_value());
  EXPECT_NE(*code, 0);
  const std::string said = Said();
  EXPECT_NE(said.find("No display: no display is set"), std::string::npos) << said;
}

TEST_F(OstrelDisplayTest, AnActorFileThatIsAFolderIsSkippedWithAWord) {
  fs::remove(m_directory / "MainMenu.xml");
  std::ofstream(m_directory / "MainMenu.xml") << "<MainMenu><Actors><Actor resource=\"data\"/></Actors></MainMenu>";
  StartQuietly(m_display.Name());
  const std::string window = FindWindow();
  ASSERT_FALSE(window.empty());
  EXPECT_TRUE(WaitFor([&] { return Said().find("Actor file \"data\" not loaded: not a regular file") != std::string::npos; }))
      << Said();
  Close(window);
  EXPECT_EQ(ExitCode(), std::optional<int>(0));
}

}  // namespace

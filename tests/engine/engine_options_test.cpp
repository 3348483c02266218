/*
 * Tests how EngineOptions reads the XML options file. It starts from defaults, takes what each
 * element holds, refuses values it cannot use and reports them on stderr, and fits the window to
 * the screen. The fixture writes each case's text to one file in a per-process temporary directory
 * and builds EngineOptions from that path. Notices are remembered per path and said once.
 * ForgetContentNotices clears that memory between cases, so every case can expect its own message
 * again. Most tests are tables of cases run in a loop under SCOPED_TRACE.
 */
#include "engine/engine_options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/engine/fresh_content_notices.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh directory and file path. TearDown removes the directory with everything a
// case left in it: a file, a folder or a FIFO.
class EngineOptionsTest : public FreshContentNotices<> {
 protected:
  void SetUp() override {
    FreshContentNotices::SetUp();
    // The process id in the name keeps two test processes that run at once from writing each
    // other's file.
    directory = fs::temp_directory_path() / ("engine_options_test_" + std::to_string(::getpid()));
    fs::create_directories(directory);
    path = (directory / "EngineOptions.xml").string();
  }
  void TearDown() override { fs::remove_all(directory); }

  EngineOptions Load(const std::string& content) {
    // The temporary ofstream is destroyed at the end of this statement, which flushes and closes
    // the file before EngineOptions opens it.
    std::ofstream(path) << content;
    return EngineOptions(path);
  }

  fs::path directory;
  std::string path;
};

// The aspect ratio is no setting of its own: any "Graphics" element computes it.
void ExpectDefaults(const EngineOptions& options, float aspectRatio = 1.0f) {
  // Renderer 2 is the value every case keeps, including a file that names another renderer.
  EXPECT_EQ(options.Renderer, 2);
  EXPECT_FALSE(options.RunFullSpeed);
  EXPECT_FALSE(options.FullScreen);
  EXPECT_EQ(options.Width, 800);
  EXPECT_EQ(options.Height, 600);
  EXPECT_TRUE(options.DebugUI);
  EXPECT_FLOAT_EQ(options.ScreenNear, 0.1f);
  EXPECT_FLOAT_EQ(options.ScreenFar, 1000.0f);
  EXPECT_FLOAT_EQ(options.Fov, 90.0f);
  // With no usable "Graphics" element the aspect stays 1.0. With one, it becomes Width / Height,
  // for example 800 / 600 = 1.3333334.
  EXPECT_FLOAT_EQ(options.AspectRatio, aspectRatio);
  EXPECT_FLOAT_EQ(options.GameCameraOffsetX, 0.0f);
  EXPECT_FLOAT_EQ(options.GameCameraOffsetY, 1.0f);
  EXPECT_FLOAT_EQ(options.GameCameraOffsetZ, -2.0f);
  EXPECT_FLOAT_EQ(options.GameCameraRotateX, 45.0f);
  EXPECT_FLOAT_EQ(options.FogStart, 10.0f);
  EXPECT_FLOAT_EQ(options.FogRange, 100.0f);
  // The defaults make the fog opaque black. A FogColor element starts its channels from 1 instead,
  // as the "FogColor with only r" case shows.
  EXPECT_EQ(options.FogColor.x, 0.0f);
  EXPECT_EQ(options.FogColor.y, 0.0f);
  EXPECT_EQ(options.FogColor.z, 0.0f);
  EXPECT_EQ(options.FogColor.w, 1.0f);
  EXPECT_FLOAT_EQ(options.sfxVolume, 1.0f);
  EXPECT_FLOAT_EQ(options.musicVolume, 1.0f);
}

TEST_F(EngineOptionsTest, MissingUnreadableOrMalformedFilesLeaveEveryDefault) {
  // No path, an absent file, a directory, truncated XML, non-XML text and an empty file must all
  // leave every default untouched, including the aspect of 1.0.
  ExpectDefaults(EngineOptions());
  ExpectDefaults(EngineOptions((directory / "absent.xml").string()));
  ExpectDefaults(EngineOptions(directory.string()));  // a directory, not a file
  // The missing '>' breaks the whole document, so the Width of 1024 before it is not taken either.
  ExpectDefaults(Load("<Options><Graphics><Width>1024</Width></Graphics"));
  ExpectDefaults(Load("not xml at all"));
  ExpectDefaults(Load(""));
}

TEST_F(EngineOptionsTest, TheShippedFileHoldsEveryDefault) {
  const std::string shipped = std::string(OSTREL_CONTENT_DIR) + "/EngineOptions.xml";
  ASSERT_TRUE(fs::is_regular_file(shipped));
  // The shipped file has a Graphics element, so its aspect is 800 / 600 and not the 1.0 of
  // ExpectDefaults' own default.
  ExpectDefaults(EngineOptions(shipped), 800.0f / 600.0f);
  // Each setting is written out, so a player sees what can be set and how.
  std::ifstream in(shipped);
  // Reads the whole file into one string with stream-buffer iterators, so newlines and spacing are
  // kept as they are.
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  for (const char* setting :
       {"<Renderer>", "<Width>", "<Height>", "<RunFullSpeed>", "<FullScreen>", "<DebugUI>", "<ScreenNear>",
        "<ScreenFar>", "<Fov>", "<GameCameraOffsetX>", "<GameCameraOffsetY>", "<GameCameraOffsetZ>",
        "<GameCameraRotateX>", "<FogStart>", "<FogRange>", "<FogColor r=", "musicVolume=", "sfxVolume="}) {
    // A plain substring search. FogColor is found by its r attribute and the volumes by their
    // attribute names, since those values live in attributes and not in elements.
    EXPECT_NE(text.find(setting), std::string::npos) << setting;
  }
}

TEST_F(EngineOptionsTest, CasesFromFiles) {
  struct Case {
    const char* name;
    const char* content;
    std::function<void(const EngineOptions&)> check;
  };
  const Case cases[] = {
      {"empty Graphics computes the aspect from the defaults", "<Options><Graphics/></Options>",
       [](const EngineOptions& o) {
         // An empty Graphics element still triggers the aspect computation: 800 / 600 rounds to
         // 1.3333334f.
         EXPECT_FLOAT_EQ(o.AspectRatio, 1.3333334f);
         EXPECT_EQ(o.Width, 800);
       }},
      {"size and aspect", "<Options><Graphics><Width>1280</Width><Height>720</Height></Graphics></Options>",
       [](const EngineOptions& o) {
         EXPECT_EQ(o.Width, 1280);
         EXPECT_EQ(o.Height, 720);
         EXPECT_FLOAT_EQ(o.AspectRatio, 1280.0f / 720.0f);
       }},
      {"integer text stops at the first non-digit", "<O><Graphics><Width> 1024px</Width></Graphics></O>",
       [](const EngineOptions& o) { EXPECT_EQ(o.Width, 1024); }},
      {"sizes of zero or less and non-numbers keep the defaults",
       "<O><Graphics><Width>-5</Width><Height>0</Height></Graphics></O>",
       [](const EngineOptions& o) {
         // Width -5 and Height 0 are both refused, so the aspect comes from the kept defaults, 800
         // / 600.
         EXPECT_EQ(o.Width, 800);
         EXPECT_EQ(o.Height, 600);
         EXPECT_FLOAT_EQ(o.AspectRatio, 800.0f / 600.0f);
       }},
      {"a size beyond 32 bits keeps the default", "<O><Graphics><Width>99999999999</Width></Graphics></O>",
       [](const EngineOptions& o) { EXPECT_EQ(o.Width, 800); }},
      {"yes in lower case is true", "<O><Graphics><FullScreen>yes</FullScreen></Graphics></O>",
       [](const EngineOptions& o) { EXPECT_TRUE(o.FullScreen); }},
      {"TRUE is true", "<O><Graphics><RunFullSpeed>TRUE</RunFullSpeed></Graphics></O>",
       [](const EngineOptions& o) { EXPECT_TRUE(o.RunFullSpeed); }},
      {"1 is true", "<O><Graphics><FullScreen>1</FullScreen></Graphics></O>",
       [](const EngineOptions& o) { EXPECT_TRUE(o.FullScreen); }},
      {"0 is false", "<O><Graphics><DebugUI>0</DebugUI></Graphics></O>",
       [](const EngineOptions& o) { EXPECT_FALSE(o.DebugUI); }},
      {"on is false, not the default", "<O><Graphics><DebugUI>on</DebugUI></Graphics></O>",
       [](const EngineOptions& o) { EXPECT_FALSE(o.DebugUI); }},
      {"an empty boolean element keeps the default", "<O><Graphics><DebugUI></DebugUI></Graphics></O>",
       [](const EngineOptions& o) { EXPECT_TRUE(o.DebugUI); }},
      {"DebugUI is read without FullScreen", "<O><Graphics><DebugUI>false</DebugUI></Graphics></O>",
       [](const EngineOptions& o) {
         // Reading DebugUI on its own leaves FullScreen at its default; one boolean does not
         // depend on another being present.
         EXPECT_FALSE(o.DebugUI);
         EXPECT_FALSE(o.FullScreen);
       }},
      {"another renderer name changes nothing", "<O><Graphics><Renderer>OpenGL</Renderer></Graphics></O>",
       [](const EngineOptions& o) { EXPECT_EQ(o.Renderer, 2); }},
      {"camera floats",
       "<O><Camera><Fov>60.5deg</Fov><ScreenNear>1e-2</ScreenNear><ScreenFar>abc</ScreenFar>"
       "<GameCameraOffsetZ>-3.25</GameCameraOffsetZ></Camera></O>",
       [](const EngineOptions& o) {
         // Float text is read as far as it parses: "60.5deg" gives 60.5, "1e-2" gives 0.01 and
         // "abc" keeps 1000. The aspect stays 1.0 because this file has no Graphics element.
         EXPECT_FLOAT_EQ(o.Fov, 60.5f);
         EXPECT_FLOAT_EQ(o.ScreenNear, 0.01f);
         EXPECT_FLOAT_EQ(o.ScreenFar, 1000.0f);
         EXPECT_FLOAT_EQ(o.GameCameraOffsetZ, -3.25f);
         EXPECT_FLOAT_EQ(o.AspectRatio, 1.0f);
       }},
      {"infinity, NaN and floats beyond range are not numbers",
       "<O><Camera><Fov>inf</Fov><ScreenNear>nan</ScreenNear><ScreenFar>1e99</ScreenFar></Camera></O>",
       [](const EngineOptions& o) {
         // inf, nan and 1e99 (beyond float range) are all refused, and each setting keeps its
         // default.
         EXPECT_FLOAT_EQ(o.Fov, 90.0f);
         EXPECT_FLOAT_EQ(o.ScreenNear, 0.1f);
         EXPECT_FLOAT_EQ(o.ScreenFar, 1000.0f);
       }},
      {"FogColor with only r", "<O><Fog><FogColor r=\"0.5\"/></Fog></O>",
       [](const EngineOptions& o) {
         // Only r is given, so g, b and a stay at the 1 a FogColor element starts from, not at the
         // defaults' 0.
         EXPECT_FLOAT_EQ(o.FogColor.x, 0.5f);
         EXPECT_FLOAT_EQ(o.FogColor.y, 1.0f);
         EXPECT_FLOAT_EQ(o.FogColor.z, 1.0f);
         EXPECT_FLOAT_EQ(o.FogColor.w, 1.0f);
       }},
      {"FogColor channel that is no number stays 1", "<O><Fog><FogColor r=\"x\" g=\"0.25\"/></Fog></O>",
       [](const EngineOptions& o) {
         // An r of "x" is refused and leaves that channel at 1, while g is still read.
         EXPECT_FLOAT_EQ(o.FogColor.x, 1.0f);
         EXPECT_FLOAT_EQ(o.FogColor.y, 0.25f);
       }},
      {"fog distances", "<O><Fog><FogStart>5</FogStart><FogRange>50</FogRange></Fog></O>",
       [](const EngineOptions& o) {
         EXPECT_FLOAT_EQ(o.FogStart, 5.0f);
         EXPECT_FLOAT_EQ(o.FogRange, 50.0f);
         // Without a FogColor element the colour keeps its default red of 0.
         EXPECT_EQ(o.FogColor.x, 0.0f);
       }},
      {"Sound with only musicVolume", "<O><Sound musicVolume=\"40\"/></O>",
       [](const EngineOptions& o) {
         // Volumes are whole percentages divided by 100: "40" becomes 0.4. The absent sfxVolume
         // keeps 1.0.
         EXPECT_FLOAT_EQ(o.musicVolume, 0.4f);
         EXPECT_FLOAT_EQ(o.sfxVolume, 1.0f);
       }},
      {"Sound percentages above 100, and letters, keep the volume",
       "<O><Sound musicVolume=\"150\" sfxVolume=\"loud\"/></O>",
       [](const EngineOptions& o) {
         // 150 is above 100 and "loud" is no number, so both volumes keep 1.0.
         EXPECT_FLOAT_EQ(o.musicVolume, 1.0f);
         EXPECT_FLOAT_EQ(o.sfxVolume, 1.0f);
       }},
      {"Sound percentages of 0 and 100", "<O><Sound musicVolume=\"0\" sfxVolume=\"100\"/></O>",
       [](const EngineOptions& o) {
         // Both ends of the range are accepted: 0 gives 0.0 and 100 gives 1.0.
         EXPECT_FLOAT_EQ(o.musicVolume, 0.0f);
         EXPECT_FLOAT_EQ(o.sfxVolume, 1.0f);
       }},
      {"Sound percentages with trailing text, and one too large for an int",
       "<O><Sound musicVolume=\" 25%\" sfxVolume=\"99999999999\"/></O>",
       [](const EngineOptions& o) {
         // " 25%" reads as 25, giving 0.25. 99999999999 overflows an int and is refused, keeping
         // 1.0.
         EXPECT_FLOAT_EQ(o.musicVolume, 0.25f);
         EXPECT_FLOAT_EQ(o.sfxVolume, 1.0f);
       }},
      {"the first of repeated elements counts",
       "<O><Graphics><Width>640</Width><Width>1024</Width></Graphics><Graphics><Width>320</Width></Graphics></O>",
       [](const EngineOptions& o) { EXPECT_EQ(o.Width, 640); }},
      {"unknown elements and any root name are fine",
       "<Settings><Audio/><Graphics><Bogus>1</Bogus></Graphics></Settings>",
       [](const EngineOptions& o) { EXPECT_FLOAT_EQ(o.AspectRatio, 1.3333334f); }},
  };
  // Later cases show that only the first of repeated Width elements, even across two Graphics
  // elements, is read (640). Unknown elements and any root name are ignored.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Load rewrites the same file for each case, so no case sees an earlier case's content.
    c.check(Load(c.content));
  }
}

// LoadFromXml works on an existing object. Elements the file lacks keep their current values, not
// the defaults.
TEST_F(EngineOptionsTest, LoadingReadsOverTheCurrentValues) {
  EngineOptions options;
  options.Width = 1600;
  options.Fov = 70.0f;
  std::ofstream(path) << "<O><Graphics><Height>900</Height></Graphics></O>";
  options.LoadFromXml(path);
  EXPECT_EQ(options.Width, 1600);
  EXPECT_EQ(options.Height, 900);
  // The aspect is recomputed from the kept Width and the loaded Height: 1600 / 900, about 1.778.
  EXPECT_FLOAT_EQ(options.AspectRatio, 1600.0f / 900.0f);
  EXPECT_FLOAT_EQ(options.Fov, 70.0f);
  options.SetDefaults();
  // Passing with the default aspect of 1.0 shows that SetDefaults also resets AspectRatio, not
  // only the settings read from the file.
  ExpectDefaults(options);
}

}  // namespace

namespace {

// Values that leave the frame without meaning fall back to their defaults, and
// the program says so with the file, the option and the value.
TEST_F(EngineOptionsTest, ValuesThatMakeNoFrameFallBackWithAMessage) {
  // Each case gives the four values expected after checking and the text expected on stderr after
  // the quoted path and ": ".
  struct Case {
    const char* content;
    float near, far, fov, fogRange;
    const char* said;
  };
  // Near must be above 0 and below far, or both fall back together. Fov must lie strictly between
  // 0 and 180. FogRange must be above 0. The last case sits just inside each limit and keeps every
  // value.
  const Case cases[] = {
      {"<O><Camera><ScreenNear>5</ScreenNear><ScreenFar>5</ScreenFar></Camera></O>", 0.1f, 1000.0f, 90.0f, 100.0f,
       "ScreenNear 5 and ScreenFar 5 leave nothing to see between them; they fall back to 0.1 and 1000"},
      {"<O><Camera><ScreenNear>50</ScreenNear><ScreenFar>2</ScreenFar></Camera></O>", 0.1f, 1000.0f, 90.0f, 100.0f,
       "ScreenNear 50 and ScreenFar 2"},
      {"<O><Camera><ScreenNear>0</ScreenNear></Camera></O>", 0.1f, 1000.0f, 90.0f, 100.0f, "ScreenNear 0 and"},
      {"<O><Camera><Fov>0</Fov></Camera></O>", 0.1f, 1000.0f, 90.0f, 100.0f,
       "Fov 0 is not between 0 and 180 degrees; it falls back to 90"},
      {"<O><Camera><Fov>180</Fov></Camera></O>", 0.1f, 1000.0f, 90.0f, 100.0f, "Fov 180 is not"},
      {"<O><Fog><FogRange>0</FogRange></Fog></O>", 0.1f, 1000.0f, 90.0f, 100.0f,
       "FogRange 0 is not above 0; it falls back to 100"},
      // What is meaningful stays, and says nothing.
      {"<O><Camera><ScreenNear>2</ScreenNear><ScreenFar>3</ScreenFar><Fov>179</Fov></Camera>"
       "<Fog><FogRange>0.5</FogRange></Fog></O>",
       2.0f, 3.0f, 179.0f, 0.5f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    ::testing::internal::CaptureStderr();
    // Loading happens while stderr is captured, so any message about this case is collected.
    const EngineOptions options = Load(c.content);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FLOAT_EQ(options.ScreenNear, c.near);
    EXPECT_FLOAT_EQ(options.ScreenFar, c.far);
    EXPECT_FLOAT_EQ(options.Fov, c.fov);
    EXPECT_FLOAT_EQ(options.FogRange, c.fogRange);
    // An empty expectation means the load must be silent.
    if (*c.said == '\0') {
      EXPECT_EQ(said, "");
    } else {
      // A substring check, so a short prefix such as "ScreenNear 0 and" is enough to identify the
      // message.
      EXPECT_NE(said.find("\"" + path + "\": " + c.said), std::string::npos) << said;
    }
  }
}

// Every file or setting that is not used says once what was wrong with it and
// that the defaults stay, naming the file; what is valid says nothing.
TEST_F(EngineOptionsTest, WhatIsNotUsedIsSaidWithTheFile) {
  // The shipped file is used twice: written as-is it must load silently, and widened to UTF-16 it
  // must be refused.
  std::ifstream in(std::string(OSTREL_CONTENT_DIR) + "/EngineOptions.xml");
  const std::string shipped{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A UTF-16 byte-order mark, followed by each byte of the shipped text paired with a zero byte.
  std::string utf16 = "\xFF\xFE";
  for (const char c : shipped) utf16 += {c, '\0'};
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;  // writes the file at the path
    std::string said;                              // after the quoted path
  };
  // write returns a maker that writes the given bytes in binary mode, so the zero bytes and any
  // newlines are written unchanged.
  const auto write = [](std::string content) {
    return [content](const std::string& at) { std::ofstream(at, std::ios::binary) << content; };
  };
  // The suffix of every message for a file that is refused as a whole.
  const std::string defaults = "; the settings keep their defaults\n";
  // Whole-file failures end with the defaults line. A refused setting names the element or
  // attribute, the quoted value and the value kept. Valid files, including one with a 1 << 20 =
  // 1,048,576-character comment before the root, say nothing.
  const Case cases[] = {
      {"missing", [](const std::string&) {}, " not read: no such file" + defaults},
      {"empty", write(""), " not read: the file is empty" + defaults},
      {"a folder", [](const std::string& at) { fs::create_directory(at); }, " not read: not a regular file" + defaults},
      // Refused before it is opened: opening a pipe would wait for a writer.
      {"a FIFO", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
       " not read: not a regular file" + defaults},
      {"not XML", write("Width=1024\n"), " not read: Error document empty" + defaults},
      {"UTF-16", write(utf16), " not read: written in UTF-16, not UTF-8" + defaults},
      {"another root", write("<Settings><Width>1024</Width></Settings>"),
       ": the root <Settings> holds none of <Graphics>, <Camera>, <Fog>, <Sound>" + defaults},
      {"a width of text", write("<O><Graphics><Width>wide</Width></Graphics></O>"),
       ": <Width> \"wide\" is not a whole number above 0; it stays 800\n"},
      {"a height of 0", write("<O><Graphics><Height>0</Height></Graphics></O>"),
       ": <Height> \"0\" is not a whole number above 0; it stays 600\n"},
      {"a negative width", write("<O><Graphics><Width>-1024</Width></Graphics></O>"),
       ": <Width> \"-1024\" is not a whole number above 0; it stays 800\n"},
      {"a NaN field of view", write("<O><Camera><Fov>NaN</Fov></Camera></O>"),
       ": <Fov> \"NaN\" is not a finite number; it stays 90\n"},
      {"a fog start of text", write("<O><Fog><FogStart>near</FogStart></Fog></O>"),
       ": <FogStart> \"near\" is not a finite number; it stays 10\n"},
      {"a fog colour channel of text", write("<O><Fog><FogColor r=\"red\"/></Fog></O>"),
       ": <FogColor> r=\"red\" is not a finite number; it stays 1\n"},
      {"a loud music volume", write("<O><Sound musicVolume=\"150\"/></O>"),
       ": <Sound> musicVolume=\"150\" is not a percent from 0 to 100; it stays 100\n"},
      {"a negative effects volume", write("<O><Sound sfxVolume=\"-20\"/></O>"),
       ": <Sound> sfxVolume=\"-20\" is not a percent from 0 to 100; it stays 100\n"},
      {"a volume of text", write("<O><Sound musicVolume=\"loud\"/></O>"),
       ": <Sound> musicVolume=\"loud\" is not a percent from 0 to 100; it stays 100\n"},
      {"another renderer", write("<O><Graphics><Renderer>OpenGL</Renderer></Graphics></O>"),
       ": <Renderer> \"OpenGL\" is not \"Direct3D 11\"; Direct3D 11 is used\n"},
      {"the shipped file", write(shipped), ""},
      {"full screen and a long comment",
       write("<!--" + std::string(1 << 20, 'c') + "-->" +
             "<O><Graphics><FullScreen>TRUE</FullScreen></Graphics><Sound musicVolume=\"0\"/></O>"),
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears remembered notices so this case's message can be said again, and removes the previous
    // case's file, folder or FIFO before this case makes its own.
    ForgetContentNotices();
    fs::remove_all(path);
    c.make(path);
    ::testing::internal::CaptureStderr();
    // The file is loaded twice but the expectation holds one message, which shows a notice is said
    // only once per path.
    const EngineOptions first(path);
    const EngineOptions again(path);
    const std::string said = ::testing::internal::GetCapturedStderr();
    // An exact match: stderr must hold only the quoted path followed by this case's text, or
    // nothing at all.
    EXPECT_EQ(said, c.said.empty() ? "" : "\"" + path + "\"" + c.said);
  }
}

// A window too small to show the menu is raised to the smallest that does;
// each size raised, and every value an element refuses, is said on a line of its own.
TEST_F(EngineOptionsTest, EveryRefusedValueIsSaidAndATinyWindowIsRaisedToTheSmallest) {
  struct Case {
    const char* name;
    std::string content;
    int width, height;
    // The width and height expected after raising, and the expected message lines in the order
    // they are printed.
    std::vector<std::string> said;  // each after the quoted path
  };
  // The smallest window is 320 x 240. A smaller size is raised to that limit, not to the defaults.
  const std::string narrow = " is less than 320, the narrowest window the menu and the level fit in; 320 is used";
  const std::string low = " is less than 240, the lowest window the menu and the level fit in; 240 is used";
  // In the last case -1e39 and 1e39 are beyond float range and count as not finite. -1e30 still
  // fits a float, so it is read and then fails the Fov range check, printed as -1e+30. The lines
  // appear in the order listed, not in document order.
  const Case cases[] = {
      {"a 1 x 1 window", "<O><Graphics><Width>1</Width><Height>1</Height></Graphics></O>", 320, 240,
       {": <Width> \"1\"" + narrow, ": <Height> \"1\"" + low}},
      {"a window one pixel too narrow", "<O><Graphics><Width>319</Width><Height>480</Height></Graphics></O>", 320, 480,
       {": <Width> \"319\"" + narrow}},
      {"a window one pixel too low", "<O><Graphics><Width>640px</Width><Height>239</Height></Graphics></O>", 640, 240,
       {": <Height> \"239\"" + low}},
      {"the smallest window", "<O><Graphics><Width>320</Width><Height>240</Height></Graphics></O>", 320, 240, {}},
      // Full screen takes the screen's size: the sizes are not the window's.
      {"a 1 x 1 full screen",
       "<O><Graphics><Width>1</Width><Height>1</Height><FullScreen>TRUE</FullScreen></Graphics></O>", 1, 1, {}},
      {"a size of text and one too small", "<O><Graphics><Width>wide</Width><Height>2</Height></Graphics></O>", 800,
       240, {": <Width> \"wide\" is not a whole number above 0; it stays 800", ": <Height> \"2\"" + low}},
      {"camera settings far out of range",
       "<O><Graphics/><Camera><ScreenNear>-1e39</ScreenNear><ScreenFar>1e39</ScreenFar><Fov>-1e30</Fov>"
       "<GameCameraRotateX>nan</GameCameraRotateX></Camera></O>",
       800, 600,
       {": <ScreenFar> \"1e39\" is not a finite number; it stays 1000",
        ": <ScreenNear> \"-1e39\" is not a finite number; it stays 0.1",
        ": <GameCameraRotateX> \"nan\" is not a finite number; it stays 45",
        ": Fov -1e+30 is not between 0 and 180 degrees; it falls back to 90"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetContentNotices();
    ::testing::internal::CaptureStderr();
    const EngineOptions options = Load(c.content);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(options.Width, c.width);
    EXPECT_EQ(options.Height, c.height);
    // The aspect follows the raised size. In the "wide" case it is 800 / 240, about 3.33.
    EXPECT_FLOAT_EQ(options.AspectRatio, static_cast<float>(c.width) / static_cast<float>(c.height));
    std::string expected;
    // Builds the whole expected output, one line per message, so EXPECT_EQ also checks the order
    // and that no other line was printed.
    for (const std::string& line : c.said) expected += "\"" + path + "\"" + line + "\n";
    EXPECT_EQ(said, expected);
  }
}

// FitWindowToScreen takes a screen of 1920 x 1080 and a third limit of 16384. A window wider or
// taller than the screen (1921 is enough) falls back to 800 x 600 with a message. Sizes above the
// limit, and full-screen sizes, are left unchanged.
TEST_F(EngineOptionsTest, AWindowLargerThanTheScreenFallsBackToTheDefaultSize) {
  struct Case {
    const char* graphics;
    int width, height;
    bool said;
  };
  const Case cases[] = {
      {"<Width>16384</Width><Height>16384</Height>", 800, 600, true},
      {"<Width>1921</Width><Height>600</Height>", 800, 600, true},
      {"<Width>1920</Width><Height>1080</Height>", 1920, 1080, false},
      // Past the largest a window can be: left for the window's creation to refuse by name.
      {"<Width>20000</Width><Height>20000</Height>", 20000, 20000, false},
      // Full screen takes the screen's size whatever the options say.
      {"<Width>4000</Width><Height>3000</Height><FullScreen>true</FullScreen>", 4000, 3000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.graphics);
    // Loading happens before capture starts, so only what FitWindowToScreen prints is examined.
    EngineOptions options = Load(std::string("<O><Graphics>") + c.graphics + "</Graphics></O>");
    ::testing::internal::CaptureStderr();
    options.FitWindowToScreen(1920, 1080, 16384);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(options.Width, c.width);
    EXPECT_EQ(options.Height, c.height);
    EXPECT_FLOAT_EQ(options.AspectRatio, static_cast<float>(c.width) / static_cast<float>(c.height));
    // The message must appear exactly in the cases marked to say it.
    EXPECT_EQ(said.find("\"" + path + "\": a window of Width ") != std::string::npos, c.said) << said;
    if (c.said) {
      EXPECT_NE(said.find("larger than the screen (1920 x 1080); it falls back to 800 x 600"), std::string::npos);
    }
  }
  // A screen of unknown size changes nothing.
  EngineOptions options = Load("<O><Graphics><Width>16384</Width><Height>16384</Height></Graphics></O>");
  // A 0 x 0 screen is taken as unknown: even the 16384-wide window stays as it is.
  options.FitWindowToScreen(0, 0, 16384);
  EXPECT_EQ(options.Width, 16384);
}

}  // namespace

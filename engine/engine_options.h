#pragma once
// Start-up settings: renderer, window, camera, fog and sound. Filled with
// defaults, then read from "EngineOptions.xml"; the field names are the XML keys.
#include <string>

#include "platform/math/directx_math.h"

class EngineOptions {
 public:
  // The smallest window (not full screen) a size in the file may ask for: the
  // menu's window, which the UI library places at (60, 60), and the level's
  // debug window need this much to show their first rows and buttons.
  static constexpr int kSmallestWidth = 320;
  static constexpr int kSmallestHeight = 240;

  EngineOptions();
  explicit EngineOptions(const std::string& fileName);

  void SetDefaults();
  // Reads the file over the current values. A missing, unreadable or malformed
  // file, or one whose root holds no group of settings, changes nothing. A
  // setting that is no usable value (a size not above 0, a float that is not
  // finite, a volume outside 0 to 100 percent, another renderer) keeps its value;
  // a window size above 0 but below kSmallestWidth x kSmallestHeight is raised
  // to it, unless the window is full screen.
  // Values read that make no frame (ScreenNear not above 0 or not below
  // ScreenFar, Fov not between 0 and 180 degrees, FogRange not above 0) fall
  // back to their defaults. Each is said once on standard error with the file,
  // and the option and the value where there is one.
  void LoadFromXml(const std::string& fileName);

  // A window (not full screen) larger than the screen but within the largest
  // size a window can have (`largest` a side) falls back to the default size,
  // said on standard error with the options file. A screen of 0 x 0 is not
  // known and changes nothing; a size past `largest` is left for the window's
  // creation to refuse.
  void FitWindowToScreen(int screenWidth, int screenHeight, int largest);

  int Renderer;
  bool RunFullSpeed;
  bool FullScreen;
  int Width;
  int Height;
  bool DebugUI;
  float ScreenNear;
  float ScreenFar;
  float Fov;  // degrees
  float AspectRatio;
  float GameCameraOffsetX;
  float GameCameraOffsetY;
  float GameCameraOffsetZ;
  float GameCameraRotateX;  // degrees
  float FogStart;
  float FogRange;
  DirectX::XMFLOAT4 FogColor;
  float sfxVolume;
  float musicVolume;

 private:
  // The file last read, for what is said about its values.
  std::string m_fileName = "EngineOptions.xml";
};

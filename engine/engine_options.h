#pragma once
// Start-up settings: renderer, window, camera, fog and sound. Filled with
// defaults, then read from "EngineOptions.xml"; the field names are the XML keys.
#include <string>

#include "platform/math/directx_math.h"

class EngineOptions {
 public:
  EngineOptions();
  explicit EngineOptions(const std::string& fileName);

  void SetDefaults();
  // Reads the file over the current values. A missing, unreadable or malformed
  // file changes nothing and reports nothing.
  void LoadFromXml(const std::string& fileName);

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
};

#pragma once
// What the application window is made from: title, class name, size, windowed
// or full screen, and the settings it was built from.
#include <string>

#include "engine/engine_options.h"
#include "platform/win32/win_types.h"

class WindowParams {
 public:
  // Empty texts and default settings; the rest is set before the window is made.
  WindowParams();
  explicit WindowParams(const EngineOptions& options);

  WindowParams& SetInstance(HINSTANCE instance);
  WindowParams& SetTitle(std::string title);
  WindowParams& SetClassName(std::string className);
  WindowParams& SetWidth(int width);
  WindowParams& SetHeight(int height);
  WindowParams& SetWindowed(bool windowed);

  HINSTANCE instance = nullptr;
  std::string title;
  std::wstring wideTitle;
  std::string className;
  std::wstring wideClassName;
  int width = 0;
  int height = 0;
  bool windowed = true;
  EngineOptions options;
};

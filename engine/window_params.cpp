/*
 * Builds the parameters the application window is made from, and each setter returns the object so
 * that calls can chain. The options constructor takes the size from the settings and sets windowed
 * to the opposite of FullScreen.
 */
#include "engine/window_params.h"

#include <utility>

#include "foundation/string_helpers.h"

WindowParams::WindowParams() = default;

WindowParams::WindowParams(const EngineOptions& options)
    : width(options.Width), height(options.Height), windowed(!options.FullScreen), options(options) {}

WindowParams& WindowParams::SetInstance(HINSTANCE newInstance) {
  instance = newInstance;
  return *this;
}

WindowParams& WindowParams::SetTitle(std::string newTitle) {
  // The wide copy is made before the move below, because the move leaves newTitle in an
  // unspecified state.
  wideTitle = ToWide(newTitle);
  title = std::move(newTitle);
  return *this;
}

WindowParams& WindowParams::SetClassName(std::string newClassName) {
  wideClassName = ToWide(newClassName);
  className = std::move(newClassName);
  return *this;
}

WindowParams& WindowParams::SetWidth(int newWidth) {
  width = newWidth;
  return *this;
}

WindowParams& WindowParams::SetHeight(int newHeight) {
  height = newHeight;
  return *this;
}

WindowParams& WindowParams::SetWindowed(bool newWindowed) {
  windowed = newWindowed;
  return *this;
}

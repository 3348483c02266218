#pragma once
// An engine whose creation steps the test supplies, on a headless screen.
#include <functional>
#include <memory>

#include "engine/engine.h"
#include "platform/win32/headless_window_backend.h"
#include "platform/win32/win_user.h"

class TestEngine : public Engine {
 public:
  std::unique_ptr<IEngineLogic> VCreateLogic() override { return makeLogic ? makeLogic() : nullptr; }
  std::unique_ptr<IRenderer> VCreateRenderer() override { return makeRenderer ? makeRenderer() : nullptr; }

  static WindowParams Params(const EngineOptions& options = EngineOptions()) {
    WindowParams params(options);
    params.SetInstance(GetModuleHandleW(nullptr)).SetTitle("Ostrel Universe").SetClassName("MyTestWindowsClass");
    return params;
  }

  std::function<std::unique_ptr<IEngineLogic>()> makeLogic;
  std::function<std::unique_ptr<IRenderer>()> makeRenderer;
};

// Every test starts on a fresh 1920x1080 headless screen.
inline void UseHeadlessScreen() { SetWindowBackend(std::make_unique<HeadlessWindowBackend>(1920, 1080)); }

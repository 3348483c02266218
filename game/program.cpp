#include "game/program.h"

#include <exception>
#include <string>

#include "engine/com_exception.h"
#include "engine/engine_options.h"
#include "engine/report_error.h"
#include "engine/window_params.h"
#include "platform/d3d11/d3d11.h"
#include "platform/win32/win_user.h"

namespace {

bool Start(Engine& engine, HINSTANCE instance) {
  // The options and the parameters are needed only until the engine has its own copy.
  EngineOptions options("EngineOptions.xml");
  // A window past the screen shows nothing of the frame and costs its memory all the same.
  options.FitWindowToScreen(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                            static_cast<int>(D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION));
  WindowParams params(options);
  params.SetInstance(instance).SetTitle("Ostrel Universe").SetClassName("MyTestWindowsClass");
  return engine.Initialize(params);
}

}  // namespace

int RunProgram(Engine& engine, HINSTANCE instance) {
  try {
    // The part that failed has shown why; the exit code tells whoever started the program.
    if (!Start(engine, instance)) return 1;
    engine.Run();
    return engine.GetExitCode();
  } catch (const COMException& exception) {
    // A failed graphics call leaves nothing to carry on with: tell the player why.
    ReportError(exception);
  } catch (const std::exception& exception) {
    ReportError(std::string(exception.what()));
  }
  return 1;
}

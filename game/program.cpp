#include "game/program.h"

#include "engine/com_exception.h"
#include "engine/engine_options.h"
#include "engine/report_error.h"
#include "engine/window_params.h"

namespace {

bool Start(Engine& engine, HINSTANCE instance) {
  // The options and the parameters are needed only until the engine has its own copy.
  const EngineOptions options("EngineOptions.xml");
  WindowParams params(options);
  params.SetInstance(instance).SetTitle("Ostrel Universe").SetClassName("MyTestWindowsClass");
  return engine.Initialize(params);
}

}  // namespace

int RunProgram(Engine& engine, HINSTANCE instance) {
  try {
    if (Start(engine, instance)) engine.Run();
  } catch (const COMException& exception) {
    // A failed graphics call leaves nothing to carry on with: tell the player why.
    ReportError(exception);
    return 1;
  }
  return 0;
}

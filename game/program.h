#pragma once
// The program's course on a constructed engine: read "EngineOptions.xml", open
// the window titled "Ostrel Universe", start, and run the loop until the window
// is gone.
#include "engine/engine.h"
#include "platform/win32/win_types.h"

// 0 on every ordinary end, a failed start-up included. A COMException escaping
// start-up or the loop is shown with ReportError and gives 1.
int RunProgram(Engine& engine, HINSTANCE instance);

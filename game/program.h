#pragma once
// The program's course on a constructed engine: read "EngineOptions.xml", open
// the window titled "Ostrel Universe", start, and run the loop until the window
// is gone.
#include "engine/engine.h"
#include "platform/win32/win_types.h"

// 0 when the program ends as the player asked. A failed start-up, a start level
// that cannot be loaded, or an exception escaping start-up or the loop (shown
// with ReportError) gives 1.
int RunProgram(Engine& engine, HINSTANCE instance);

// The program's entry point, called by the platform's main.
#include "game/game_engine.h"
#include "game/program.h"
#include "platform/win32/entry_point.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand) {
  GameEngine engine;
  return RunProgram(engine, instance);
}

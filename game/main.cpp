// The program's entry point. The engine and the game attach here as they are built.
#include <cstdio>

int main() {
  std::puts("Ostrel Universe: a single-player 3D game on a small data-driven engine.");
  return 0;
}

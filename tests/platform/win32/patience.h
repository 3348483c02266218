#pragma once
// How long a test waits on the display, or on a program it started, before the
// wait counts as a hang. Every wait returns as soon as its event comes, so the
// limit costs nothing when all is well; it is set for the sanitizer build on a
// starved machine (a load of 20 and more), where an Xvfb may not answer for
// many seconds and a single frame of the software rasterizer can take seconds.
#include <chrono>
#include <thread>

inline constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(240);

// Polls until `ready` holds or the wait runs out; these are waits, not timings.
template <typename Ready>
bool WaitFor(Ready ready, std::chrono::milliseconds limit = kPatience) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return ready();
}

#pragma once
// The wait of a present with a sync interval. Direct3D's Present(1) returns at
// the display's next refresh; many GL drivers (Xvfb's among them) return from a
// swap at once, and a loop without a wait of its own then draws as fast as the
// processor allows. The pacer waits until `syncInterval` refresh periods have
// passed since the previous present. A driver that waits for the refresh itself
// leaves about a period between presents already, so nothing is added there.
#include <chrono>
#include <functional>

namespace d3d11_layer {

class PresentPacer {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;
  using SleepUntil = std::function<void(Clock::time_point)>;

  // The refresh rate assumed when the display does not say its own.
  static constexpr int kDefaultRefreshRate = 60;

  PresentPacer();
  // With a clock and a sleep of the caller's: tests drive time themselves.
  PresentPacer(Now now, SleepUntil sleepUntil);

  // Called once per present, after the frame is handed to the display.
  // `refreshRate` in Hz, 0 or less when unknown; interval 0 never waits.
  void Wait(unsigned syncInterval, int refreshRate);

 private:
  Now m_now;
  SleepUntil m_sleepUntil;
  Clock::time_point m_previous{};
  bool m_hasPrevious = false;
};

}  // namespace d3d11_layer

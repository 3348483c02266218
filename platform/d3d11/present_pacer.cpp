#include "platform/d3d11/present_pacer.h"

#include <thread>

namespace d3d11_layer {

PresentPacer::PresentPacer()
    : PresentPacer([] { return Clock::now(); }, [](Clock::time_point until) { std::this_thread::sleep_until(until); }) {}

PresentPacer::PresentPacer(Now now, SleepUntil sleepUntil) : m_now(std::move(now)), m_sleepUntil(std::move(sleepUntil)) {}

void PresentPacer::Wait(unsigned syncInterval, int refreshRate) {
  const Clock::time_point now = m_now();
  if (syncInterval == 0 || !m_hasPrevious) {
    m_previous = now;
    m_hasPrevious = true;
    return;
  }
  const int rate = refreshRate > 0 ? refreshRate : kDefaultRefreshRate;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
  const Clock::time_point due = m_previous + period * syncInterval;
  if (now >= due) {
    // A late frame starts the count afresh: no burst of unpaced presents to catch up.
    m_previous = now;
    return;
  }
  m_sleepUntil(due);
  // Counting from the due time, not from the wake-up, keeps the rate exact
  // however late the sleep returns.
  m_previous = due;
}

}  // namespace d3d11_layer

#pragma once
// Frame delta and running time on the steady clock. The total only moves when
// the timer advances, so everything in one frame sees the same time.
#include <chrono>

class FrameTimer {
 public:
  using Clock = std::chrono::steady_clock;
  using NowFunction = Clock::time_point (*)();

  // The clock can be replaced so that tests step time by hand.
  explicit FrameTimer(NowFunction now = &Clock::now);

  void Restart();
  void Resume();
  void Pause();
  // Paused as of the last advance (or restart): what the current update and
  // frame take after it, once resumed, counts in neither a step nor the total.
  // False, and nothing changed, when the timer was paused already. Unlike a
  // pause's, the held span is not kept in the paused total: a restart after it
  // counts from the restart alone.
  bool PauseAtLastAdvance();
  void Advance();

  float GetDeltaSeconds() const;
  float GetTotalSeconds() const;

 private:
  NowFunction m_now;
  Clock::duration m_delta{0};
  Clock::time_point m_base;
  Clock::duration m_pausedTotal{0};
  Clock::time_point m_stop;
  Clock::time_point m_previous;
  Clock::time_point m_current;
  bool m_stopped = false;
  bool m_heldAtLastAdvance = false;
};

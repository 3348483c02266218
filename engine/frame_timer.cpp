/*
 * Measures each frame's step and the running total against a replaceable clock. Advance takes the
 * step since the previous reading and publishes that reading as the current time. Pause and
 * PauseAtLastAdvance freeze the total at a stop point. Resume then either adds the stopped span to
 * the paused total or moves the base past it.
 */
#include "engine/frame_timer.h"

namespace {

float ToSeconds(FrameTimer::Clock::duration span) {
  return std::chrono::duration_cast<std::chrono::duration<float>>(span).count();
}

}  // namespace

FrameTimer::FrameTimer(NowFunction now) : m_now(now) {
  const Clock::time_point start = m_now();
  m_base = m_stop = m_previous = m_current = start;
}

void FrameTimer::Restart() {
  const Clock::time_point now = m_now();
  m_base = m_previous = m_stop = now;
  m_stopped = false;
  m_heldAtLastAdvance = false;
}

void FrameTimer::Resume() {
  if (!m_stopped) {
    Restart();
    return;
  }
  const Clock::time_point now = m_now();
  // A held span moves the base instead: it is the update that held it, not a
  // pause, and a later restart counts from itself alone.
  if (m_heldAtLastAdvance) {
    m_base += now - m_stop;
  } else {
    m_pausedTotal += now - m_stop;
  }
  m_heldAtLastAdvance = false;
  m_previous = m_stop = now;
  m_stopped = false;
}

void FrameTimer::Pause() {
  if (m_stopped) return;
  m_stop = m_now();
  m_stopped = true;
}

bool FrameTimer::PauseAtLastAdvance() {
  if (m_stopped) return false;
  // The stop point is the previous reading, so time since the last Advance is left out. Advancing
  // at 2.0 s and holding at 2.5 s freezes the total at 2.0 s.
  m_stop = m_previous;
  m_stopped = true;
  m_heldAtLastAdvance = true;
  return true;
}

void FrameTimer::Advance() {
  if (m_stopped) {
    // A stopped timer reports a zero step each frame, and Resume resets m_previous so the pause
    // never shows up as one step.
    m_delta = Clock::duration::zero();
    return;
  }
  m_current = m_now();
  m_delta = m_current - m_previous;
  m_previous = m_current;
  // A clock that steps back yields a zero step rather than a negative one.
  if (m_delta < Clock::duration::zero()) m_delta = Clock::duration::zero();
}

float FrameTimer::GetDeltaSeconds() const { return ToSeconds(m_delta); }

float FrameTimer::GetTotalSeconds() const {
  // The total reads only the stop point or the last Advance reading, never the clock itself.
  const Clock::time_point end = m_stopped ? m_stop : m_current;
  return ToSeconds(end - m_base - m_pausedTotal);
}

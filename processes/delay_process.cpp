/*
 * Accumulates elapsed time each step and reports elapsed times the precomputed inverse duration,
 * clamped to [0, 1], as progress.
 */
#include "processes/delay_process.h"

#include <algorithm>
#include <utility>

DelayProcess::DelayProcess(float durationSeconds, Callback callback)
    : m_duration(durationSeconds),
      m_inverseDuration(durationSeconds > 0.0f ? 1.0f / durationSeconds : 0.0f),
      m_callback(std::move(callback)) {}

DelayProcess::~DelayProcess() = default;

void DelayProcess::VUpdate(float deltaSeconds) {
  m_elapsed += deltaSeconds;
  // Without a positive duration there is nothing to wait for.
  const float progress = m_duration > 0.0f ? std::clamp(m_elapsed * m_inverseDuration, 0.0f, 1.0f) : 1.0f;
  if (m_callback && !m_callback(deltaSeconds, m_elapsed, progress)) MarkFailed();
  // Runs after the callback, so this success replaces a failure set in the same step.
  if (m_elapsed >= m_duration || m_duration <= 0.0f) MarkSucceeded();
}

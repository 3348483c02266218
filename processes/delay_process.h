#pragma once
#include <functional>

#include "processes/process.h"

// Waits for its duration, calling back on every step with
// (delta seconds, elapsed seconds, progress in [0, 1]). A callback returning
// false fails the process, unless the time runs out in that same step.
class DelayProcess : public Process {
 public:
  using Callback = std::function<bool(float deltaSeconds, float elapsedSeconds, float progress)>;

  // A duration of 0 or less is over at the first step, with progress 1.
  DelayProcess(float durationSeconds, Callback callback);
  ~DelayProcess() override;

  void VUpdate(float deltaSeconds) override;

 private:
  float m_elapsed = 0.0f;
  float m_duration;
  float m_inverseDuration;
  Callback m_callback;
};

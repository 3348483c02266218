#pragma once
#include <cstdint>
#include <functional>

#include "processes/process.h"

// Counts its steps, handing each new count to the callback, and succeeds when
// the count reaches the target.
class CountProcess : public Process {
 public:
  using Callback = std::function<void(int count)>;

  CountProcess(int target, Callback callback);
  ~CountProcess() override;

  void VUpdate(float deltaSeconds) override;

 private:
  std::int32_t m_count = 0;
  std::int32_t m_target;
  Callback m_callback;
};

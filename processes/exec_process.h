#pragma once
#include <functional>

#include "processes/process.h"

// Runs its function once: true succeeds, false fails.
class ExecProcess : public Process {
 public:
  explicit ExecProcess(std::function<bool()> function);
  ~ExecProcess() override;

  void VUpdate(float deltaSeconds) override;

 private:
  std::function<bool()> m_function;
};

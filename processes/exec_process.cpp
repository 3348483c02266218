#include "processes/exec_process.h"

#include <utility>

ExecProcess::ExecProcess(std::function<bool()> function) : m_function(std::move(function)) {}

ExecProcess::~ExecProcess() = default;

void ExecProcess::VUpdate(float deltaSeconds) {
  // A missing function cannot do its work: fail rather than throw.
  if (m_function && m_function()) {
    MarkSucceeded();
  } else {
    MarkFailed();
  }
}

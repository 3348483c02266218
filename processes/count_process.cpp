/*
 * Each step raises the count and reports it before comparing with the target, so the succeeding
 * step is reported too.
 */
#include "processes/count_process.h"

#include <utility>

CountProcess::CountProcess(int target, Callback callback) : m_target(target), m_callback(std::move(callback)) {}

CountProcess::~CountProcess() = default;

void CountProcess::VUpdate(float deltaSeconds) {
  ++m_count;
  if (m_callback) m_callback(m_count);
  if (m_count == m_target) MarkSucceeded();
}

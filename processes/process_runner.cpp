#include "processes/process_runner.h"

#include <algorithm>
#include <utility>

ProcessRunner::~ProcessRunner() { Clear(); }

std::weak_ptr<Process> ProcessRunner::Attach(std::shared_ptr<Process> process) {
  if (!process) return {};
  m_processes.push_front(process);
  return process;
}

void ProcessRunner::Remove(std::list<std::shared_ptr<Process>>::iterator entry) {
  if (m_inPass) {
    entry->reset();
    m_hasEmptyEntries = true;
  } else {
    m_processes.erase(entry);
  }
}

std::uint32_t ProcessRunner::UpdateAll(float deltaSeconds) {
  std::uint16_t succeeded = 0;
  std::uint16_t failed = 0;
  const bool outerPass = !m_inPass;
  m_inPass = true;

  // Step past the entry before touching the process, so that the entry can be
  // removed; processes attached during the pass go to the front, behind the walk.
  for (auto entry = m_processes.begin(); entry != m_processes.end();) {
    const auto current = entry++;
    const std::shared_ptr<Process> process = *current;  // keeps it alive through its hooks
    if (!process) continue;

    if (process->GetState() == Process::Uninitialized) process->VInitialize();
    if (process->GetState() == Process::Running) process->VUpdate(deltaSeconds);
    // A step that cleared the runner or aborted all has already taken this process out.
    if (*current != process) continue;
    if (!process->IsFinished()) continue;

    switch (process->GetState()) {
      case Process::Succeeded:
        process->VOnSucceeded();
        if (std::shared_ptr<Process> child = process->DetachChild()) {
          Attach(std::move(child));
        } else {
          ++succeeded;
        }
        break;
      case Process::Failed:
        process->VOnFailed();
        ++failed;
        break;
      default:
        process->VOnAborted();
        ++failed;
        break;
    }
    // Calls back into the runner only empty entries during a pass, so the walk's
    // own entry is still there unless a hook emptied it. Only the outermost pass
    // erases; a nested one could pull a node from under it.
    if (*current != process) continue;
    if (outerPass) {
      m_processes.erase(current);
    } else {
      Remove(current);
    }
  }

  if (outerPass) {
    m_inPass = false;
    if (m_hasEmptyEntries) {
      m_processes.remove(nullptr);
      m_hasEmptyEntries = false;
    }
  }
  return (static_cast<std::uint32_t>(succeeded) << 16) | failed;
}

void ProcessRunner::AbortAll(bool immediate) {
  for (auto entry = m_processes.begin(); entry != m_processes.end();) {
    const auto current = entry++;
    const std::shared_ptr<Process> process = *current;
    if (!process || !process->IsActive()) continue;
    process->SetState(Process::Aborted);
    if (!immediate) continue;
    process->VOnAborted();
    Remove(current);
  }
}

void ProcessRunner::Clear() {
  if (!m_inPass) {
    m_processes.clear();
    return;
  }
  for (auto entry = m_processes.begin(); entry != m_processes.end(); ++entry) {
    if (*entry) Remove(entry);
  }
}

std::size_t ProcessRunner::GetCount() const {
  if (!m_hasEmptyEntries) return m_processes.size();
  return static_cast<std::size_t>(
      std::count_if(m_processes.begin(), m_processes.end(), [](const auto& process) { return process != nullptr; }));
}

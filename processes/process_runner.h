#pragma once
#include <cstdint>
#include <list>
#include <memory>

#include "processes/process.h"

// Steps its processes once per update, newest first. A finished process gets
// exactly one completion hook and leaves the list; a succeeded one hands its
// child to the front of the list, to be stepped from the next pass on.
class ProcessRunner {
 public:
  ProcessRunner() = default;
  ~ProcessRunner();

  ProcessRunner(const ProcessRunner&) = delete;
  ProcessRunner& operator=(const ProcessRunner&) = delete;

  // An empty pointer is ignored.
  std::weak_ptr<Process> Attach(std::shared_ptr<Process> process);
  // Succeeded chain ends in the upper 16 bits, failed and aborted processes in the lower 16.
  std::uint32_t UpdateAll(float deltaSeconds);
  // Active processes become aborted; with immediate they are told so and removed
  // at once, otherwise the next pass does it and counts them as failed.
  void AbortAll(bool immediate);
  void Clear();
  std::size_t GetCount() const;

 private:
  // Drops an entry. While a pass walks the list (a process may call back into
  // its runner from a step or a hook) the entry is only emptied, so the walk
  // never stands on a freed node; the pass sweeps the empty entries at its end.
  void Remove(std::list<std::shared_ptr<Process>>::iterator entry);

  std::list<std::shared_ptr<Process>> m_processes;
  bool m_inPass = false;
  bool m_hasEmptyEntries = false;
};

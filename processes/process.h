#pragma once
#include <cstdint>
#include <memory>

// A cooperative task stepped once per update by a ProcessRunner until it
// succeeds, fails or is aborted. A child is the next process of a chain: the
// runner starts it only when this one succeeds.
class Process {
 public:
  enum State : std::int32_t {
    Uninitialized = 0,
    StateOne = 1,  // nothing enters it; the runner leaves such a process alone
    Running = 2,
    Suspended = 3,
    Succeeded = 4,
    Failed = 5,
    Aborted = 6,
  };

  Process() = default;
  // A child that never got to run is told it was aborted.
  virtual ~Process();

  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  virtual void VInitialize() { m_state = Running; }
  virtual void VUpdate(float deltaSeconds) = 0;
  virtual void VOnSucceeded() {}
  virtual void VOnFailed() {}
  virtual void VOnAborted() {}

  void MarkSucceeded() { m_state = Succeeded; }
  void MarkFailed() { m_state = Failed; }
  void SetState(int state) { m_state = state; }
  int GetState() const { return m_state; }

  bool IsActive() const { return m_state == Running || m_state == Suspended; }
  bool IsFinished() const { return m_state == Succeeded || m_state == Failed || m_state == Aborted; }
  bool IsSuspended() const { return m_state == Suspended; }
  bool IsStateOne() const { return m_state == StateOne; }

  void Suspend() {
    if (m_state == Running) m_state = Suspended;
  }
  void Resume() {
    if (m_state == Suspended) m_state = Running;
  }

  // Appends at the end of the chain.
  void AppendChild(std::shared_ptr<Process> child);
  // Hands the child over; this process is left without one.
  std::shared_ptr<Process> DetachChild();
  std::shared_ptr<Process> GetChild() const { return m_child; }

 private:
  std::int32_t m_state = Uninitialized;
  std::shared_ptr<Process> m_child;
};

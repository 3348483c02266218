#pragma once
// A process whose steps and hooks write to a shared log as "<name>.<what>".
#include <functional>
#include <string>
#include <vector>

#include "processes/process.h"

class RecordingProcess : public Process {
 public:
  using Log = std::vector<std::string>;

  RecordingProcess(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
  ~RecordingProcess() override { m_log.push_back(m_name + ".destroyed"); }

  void VInitialize() override {
    m_log.push_back(m_name + ".init");
    Process::VInitialize();
  }
  void VUpdate(float deltaSeconds) override {
    m_log.push_back(m_name + ".update");
    if (onUpdate) onUpdate(*this);
  }
  void VOnSucceeded() override { m_log.push_back(m_name + ".succeeded"); }
  void VOnFailed() override { m_log.push_back(m_name + ".failed"); }
  void VOnAborted() override { m_log.push_back(m_name + ".aborted"); }

  // What a step does besides logging; by default the process keeps running.
  std::function<void(Process&)> onUpdate;

 private:
  std::string m_name;
  Log& m_log;
};

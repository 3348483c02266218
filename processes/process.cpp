/*
 * Children form a singly linked chain: appending recurses down to its last process, and detaching
 * leaves this process childless.
 */
#include "processes/process.h"

#include <utility>

Process::~Process() {
  if (m_child) {
    m_child->VOnAborted();
    m_child.reset();
  }
}

void Process::AppendChild(std::shared_ptr<Process> child) {
  if (m_child) {
    m_child->AppendChild(std::move(child));
  } else {
    m_child = std::move(child);
  }
}

std::shared_ptr<Process> Process::DetachChild() { return std::exchange(m_child, nullptr); }

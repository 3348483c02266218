#pragma once
#include <memory>

// Promotes a weak reference for use; empty when the object is gone or was never set.
template <typename T>
std::shared_ptr<T> LockWeak(std::weak_ptr<T> reference) {
  return reference.lock();
}

#pragma once
// Reference-counted objects in the COM shape: AddRef/Release, destroyed at zero.
#include <atomic>

#include "platform/com/hresult.h"

struct IUnknown {
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

// Gives an interface (or a chain of interfaces) the shared reference count.
// New objects start with one reference, owned by whoever created them.
template <typename Interface>
class RefCounted : public Interface {
 public:
  ULONG AddRef() override { return ++m_references; }

  ULONG Release() override {
    const ULONG remaining = --m_references;
    if (remaining == 0) delete this;
    return remaining;
  }

 protected:
  RefCounted() = default;
  ~RefCounted() override = default;

 private:
  std::atomic<ULONG> m_references{1};
};

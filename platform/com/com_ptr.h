#pragma once
// Smart pointer that holds one COM reference, in the WRL shape the engine uses.
#include <cstddef>
#include <utility>

#include "platform/com/hresult.h"

namespace Microsoft::WRL {

template <typename T>
class ComPtr {
 public:
  using InterfaceType = T;

  ComPtr() noexcept = default;
  ComPtr(std::nullptr_t) noexcept {}
  // Takes a new reference to an existing object.
  ComPtr(T* object) noexcept : m_ptr(object) { InternalAddRef(); }
  ComPtr(const ComPtr& other) noexcept : m_ptr(other.m_ptr) { InternalAddRef(); }
  ComPtr(ComPtr&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
  template <typename U>
  ComPtr(const ComPtr<U>& other) noexcept : m_ptr(other.Get()) {
    InternalAddRef();
  }
  ~ComPtr() { InternalRelease(); }

  ComPtr& operator=(const ComPtr& other) noexcept {
    ComPtr(other).Swap(*this);
    return *this;
  }
  ComPtr& operator=(ComPtr&& other) noexcept {
    ComPtr(std::move(other)).Swap(*this);
    return *this;
  }
  ComPtr& operator=(T* object) noexcept {
    ComPtr(object).Swap(*this);
    return *this;
  }
  ComPtr& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }

  T* Get() const noexcept { return m_ptr; }
  T* operator->() const noexcept { return m_ptr; }
  explicit operator bool() const noexcept { return m_ptr != nullptr; }

  // Releases what is held and gives the slot to a creation call to fill.
  T** ReleaseAndGetAddressOf() noexcept {
    InternalRelease();
    return &m_ptr;
  }
  T** GetAddressOf() noexcept { return &m_ptr; }
  T* const* GetAddressOf() const noexcept { return &m_ptr; }
  T** operator&() noexcept { return ReleaseAndGetAddressOf(); }

  // Adopts an object whose reference the caller already owns.
  void Attach(T* object) noexcept {
    InternalRelease();
    m_ptr = object;
  }
  T* Detach() noexcept { return std::exchange(m_ptr, nullptr); }
  ULONG Reset() noexcept { return InternalRelease(); }
  void Swap(ComPtr& other) noexcept { std::swap(m_ptr, other.m_ptr); }

  // Queries another interface of the object; `out` receives a new reference
  // (pass `&other`, which releases what `other` held).
  template <typename U>
  HRESULT As(U** out) const noexcept {
    U* converted = dynamic_cast<U*>(m_ptr);
    if (converted == nullptr) return E_NOINTERFACE;
    converted->AddRef();
    *out = converted;
    return S_OK;
  }

  HRESULT CopyTo(T** out) const noexcept {
    InternalAddRef();
    *out = m_ptr;
    return S_OK;
  }

 private:
  void InternalAddRef() const noexcept {
    if (m_ptr != nullptr) m_ptr->AddRef();
  }
  ULONG InternalRelease() noexcept {
    ULONG remaining = 0;
    if (T* old = std::exchange(m_ptr, nullptr)) remaining = old->Release();
    return remaining;
  }

  T* m_ptr = nullptr;
};

template <typename T, typename U>
bool operator==(const ComPtr<T>& a, const ComPtr<U>& b) noexcept {
  return a.Get() == b.Get();
}
template <typename T>
bool operator==(const ComPtr<T>& a, std::nullptr_t) noexcept {
  return a.Get() == nullptr;
}

}  // namespace Microsoft::WRL

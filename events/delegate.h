#pragma once
#include <memory>
#include <utility>

class IEventData;

template <typename Signature>
class delegate;

// A listener record: one stub per bound (class, member function) pair and the
// listener object. It neither owns nor watches the object, so a listener must
// remove its delegates before it goes away. Two bindings of the same member
// function on the same object compare equal, which is how a fresh binding finds
// the stored one on unsubscribe.
template <typename R, typename... Args>
class delegate<R(Args...)> {
 public:
  using StubFunction = R (*)(void*, Args...);

  delegate() = default;

  // Method may be a member of T or of a base of T (a handler inherited from a
  // base class bound on the derived object).
  template <typename T, auto Method>
  static delegate Bind(T* object) {
    return delegate(&Stub<T, Method>, static_cast<void*>(object));
  }

  R operator()(Args... args) const { return m_stub(m_object, std::forward<Args>(args)...); }

  bool operator==(const delegate& other) const { return m_stub == other.m_stub && m_object == other.m_object; }
  bool operator!=(const delegate& other) const { return !(*this == other); }

  explicit operator bool() const { return m_stub != nullptr; }

 private:
  delegate(StubFunction stub, void* object) : m_stub(stub), m_object(object) {}

  template <typename Member>
  struct MemberOwner;
  template <typename Owner, typename Function>
  struct MemberOwner<Function Owner::*> {
    using Type = Owner;
  };

  template <typename T, auto Method>
  static R Stub(void* object, Args... args) {
    // Upcast to the class that declares the member before calling it.
    using Owner = typename MemberOwner<decltype(Method)>::Type;
    Owner* owner = static_cast<T*>(object);
    return (owner->*Method)(std::forward<Args>(args)...);
  }

  StubFunction m_stub = nullptr;
  void* m_object = nullptr;
};

// The one signature the event system uses: the handler takes the event by value.
using EventDelegate = delegate<void(std::shared_ptr<IEventData>)>;

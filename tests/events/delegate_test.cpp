/*
 * Tests EventDelegate::Bind, which ties a member function given as a template argument to an
 * object pointer. Two delegates compare equal only when both object and member match. Calling one
 * passes the same event object to that member, and a member inherited from a base class can be
 * bound on a derived object.
 */
#include "events/delegate.h"

#include <gtest/gtest.h>

#include "events/base_event_data.h"

namespace {

// A minimal event with a fixed type id, enough to pass through a delegate; its creation time is
// taken when it is built.
class PingEvent : public BaseEventData {
 public:
  PingEvent() : BaseEventData(std::chrono::steady_clock::now()) {}
  EventTypeId VGetTypeId() const override { return 1; }
  std::shared_ptr<IEventData> VClone() const override { return std::make_shared<PingEvent>(); }
  const std::string& VGetTypeName() const override {
    static const std::string kName = "PingEvent";
    return kName;
  }
};

class Listener {
 public:
  void OnFirst(std::shared_ptr<IEventData> event) { first.push_back(event.get()); }
  void OnSecond(std::shared_ptr<IEventData> event) { ++secondCalls; }

  std::vector<IEventData*> first;
  int secondCalls = 0;
};

// Adds nothing, so binding through it checks that a base-class member pointer is accepted for the
// derived type.
class DerivedListener : public Listener {};

}  // namespace

TEST(DelegateTest, SameMemberOnSameObjectIsEqual) {
  Listener listener;
  const auto a = EventDelegate::Bind<Listener, &Listener::OnFirst>(&listener);
  const auto b = EventDelegate::Bind<Listener, &Listener::OnFirst>(&listener);
  EXPECT_TRUE(a == b);
}

TEST(DelegateTest, OtherObjectOrOtherMemberIsNotEqual) {
  Listener one;
  Listener two;
  const auto base = EventDelegate::Bind<Listener, &Listener::OnFirst>(&one);
  EXPECT_FALSE(base == (EventDelegate::Bind<Listener, &Listener::OnFirst>(&two)));
  EXPECT_FALSE(base == (EventDelegate::Bind<Listener, &Listener::OnSecond>(&one)));
}

TEST(DelegateTest, CallReachesTheBoundMemberWithTheSameEvent) {
  Listener listener;
  const auto call = EventDelegate::Bind<Listener, &Listener::OnFirst>(&listener);
  const auto event = std::make_shared<PingEvent>();
  call(event);
  ASSERT_EQ(listener.first.size(), 1u);
  EXPECT_EQ(listener.first[0], event.get());
  EXPECT_EQ(event.use_count(), 1);  // the handler's copy is released when it returns
}

TEST(DelegateTest, InheritedHandlerBindsOnTheDerivedObject) {
  DerivedListener listener;
  const auto call = EventDelegate::Bind<DerivedListener, &Listener::OnSecond>(&listener);
  call(std::make_shared<PingEvent>());
  EXPECT_EQ(listener.secondCalls, 1);
}

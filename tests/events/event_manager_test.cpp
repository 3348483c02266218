/*
 * Tests EventManager: subscribing delegates per event type, immediate delivery with VDispatchNow,
 * and the two queues that VEnqueue fills and VDispatchQueued drains. It also covers cancelling,
 * listener changes made during a delivery, the text dump and the global current-manager slot.
 * Three Recorder listeners write "name:tag" for each TestEvent into one shared log, so the order
 * of calls is compared as a list of strings.
 */
#include "events/event_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "events/event_factory.h"
#include "tests/events/test_event.h"

namespace {

// Arbitrary distinct type ids. kNeverHeard is never subscribed, so no listener entry is ever made
// for it.
constexpr EventTypeId kPing = 0x100;
constexpr EventTypeId kPong = 0x200;
constexpr EventTypeId kNeverHeard = 0x300;

// Records every delivery as "<name>:<tag>" in a log shared by all recorders.
class Recorder {
 public:
  // The log is held by reference, so it must outlive the recorder; the fixture declares log before
  // the recorders for that reason.
  Recorder(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

  void OnEvent(std::shared_ptr<IEventData> event) {
    // Every event in these tests is a TestEvent, which the static_cast relies on.
    m_log.push_back(m_name + ":" + std::to_string(static_cast<TestEvent&>(*event).GetTag()));
    if (onEvent) onEvent(event);
  }
  // Each call builds a new delegate, which equals earlier ones for this object because equality
  // compares object and member.
  EventDelegate Binding() { return EventDelegate::Bind<Recorder, &Recorder::OnEvent>(this); }

  // Extra work a test wants done inside the listener call.
  std::function<void(const std::shared_ptr<IEventData>&)> onEvent;

 private:
  std::string m_name;
  std::vector<std::string>& m_log;
};

class EventManagerTest : public ::testing::Test {
 protected:
  // The false keeps this manager out of the global current-manager slot, as the Lifecycle test
  // shows.
  EventManager manager{"Test Mgr", false};
  std::vector<std::string> log;
  Recorder a{"a", log};
  Recorder b{"b", log};
  Recorder c{"c", log};
};

using Log = std::vector<std::string>;

TEST_F(EventManagerTest, DuplicateSubscriptionIsRefusedAndCalledOnce) {
  EXPECT_TRUE(manager.VSubscribe(a.Binding(), kPing));
  // Subscribing an equal delegate to the same type a second time returns false and adds nothing,
  // so the dispatch below logs a:1 only once.
  EXPECT_FALSE(manager.VSubscribe(a.Binding(), kPing));
  EXPECT_TRUE(manager.VSubscribe(a.Binding(), kPong));  // same delegate, other type
  EXPECT_TRUE(manager.VDispatchNow(MakeTestEvent(kPing, 1)));
  EXPECT_EQ(log, (Log{"a:1"}));
}

TEST_F(EventManagerTest, TriggerCallsListenersInSubscriptionOrder) {
  manager.VSubscribe(b.Binding(), kPing);
  manager.VSubscribe(a.Binding(), kPing);
  manager.VSubscribe(c.Binding(), kPing);
  EXPECT_TRUE(manager.VDispatchNow(MakeTestEvent(kPing, 7)));
  EXPECT_EQ(log, (Log{"b:7", "a:7", "c:7"}));
}

TEST_F(EventManagerTest, TriggerWithoutListenersReturnsFalse) {
  // VDispatchNow returns false here and below, because each event reaches nobody: a type never
  // subscribed, a type whose only listener has left, and a null event.
  EXPECT_FALSE(manager.VDispatchNow(MakeTestEvent(kNeverHeard)));
  manager.VSubscribe(a.Binding(), kPing);
  manager.VUnsubscribe(a.Binding(), kPing);
  EXPECT_FALSE(manager.VDispatchNow(MakeTestEvent(kPing)));  // entry left, list empty
  EXPECT_FALSE(manager.VDispatchNow(nullptr));
  EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, AllListenersOfOneDeliverySeeTheSameEvent) {
  std::vector<IEventData*> seen;
  a.onEvent = [&](const std::shared_ptr<IEventData>& event) { seen.push_back(event.get()); };
  b.onEvent = a.onEvent;
  manager.VSubscribe(a.Binding(), kPing);
  manager.VSubscribe(b.Binding(), kPing);
  const auto event = MakeTestEvent(kPing);
  manager.VDispatchNow(event);
  EXPECT_EQ(seen, (std::vector<IEventData*>{event.get(), event.get()}));
}

TEST_F(EventManagerTest, UnsubscribeWithAFreshBindingRemovesOnlyThatListener) {
  Recorder twin{"twin", log};  // same member function, other object: shares the stub
  manager.VSubscribe(a.Binding(), kPing);
  manager.VSubscribe(twin.Binding(), kPing);
  // A fresh binding for a matches the stored one. twin stays, because although it is bound to the
  // same member, its object differs.
  EXPECT_TRUE(manager.VUnsubscribe(EventDelegate::Bind<Recorder, &Recorder::OnEvent>(&a), kPing));
  // Once removed, the same delegate is no longer found, and an unknown type is refused too.
  EXPECT_FALSE(manager.VUnsubscribe(a.Binding(), kPing));
  EXPECT_FALSE(manager.VUnsubscribe(a.Binding(), kNeverHeard));
  manager.VDispatchNow(MakeTestEvent(kPing, 2));
  EXPECT_EQ(log, (Log{"twin:2"}));
}

TEST_F(EventManagerTest, EnqueueOfATypeNeverSubscribedIsDropped) {
  // Enqueue refuses a type that has never had a listener entry, and it refuses a null event.
  EXPECT_FALSE(manager.VEnqueue(MakeTestEvent(kNeverHeard)));
  EXPECT_FALSE(manager.VEnqueue(nullptr));
  manager.VSubscribe(a.Binding(), kNeverHeard);  // a listener arriving later does not revive it
  manager.VDispatchQueued();
  EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, EnqueueAfterTheOnlyListenerLeftIsKeptAndReachesNobody) {
  manager.VSubscribe(a.Binding(), kPing);
  manager.VUnsubscribe(a.Binding(), kPing);
  // The type keeps an entry after its last listener leaves, so the event is accepted and the
  // dispatch reports true even though nobody is called.
  EXPECT_TRUE(manager.VEnqueue(MakeTestEvent(kPing)));
  EXPECT_TRUE(manager.VDispatchQueued());
  EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, QueuedEventsAreDeliveredInFifoOrderOnDispatch) {
  manager.VSubscribe(a.Binding(), kPing);
  manager.VSubscribe(b.Binding(), kPong);
  manager.VEnqueue(MakeTestEvent(kPing, 1));
  manager.VEnqueue(MakeTestEvent(kPong, 2));
  manager.VEnqueue(MakeTestEvent(kPing, 3));
  EXPECT_TRUE(log.empty());  // nothing before the dispatch
  EXPECT_TRUE(manager.VDispatchQueued());
  EXPECT_EQ(log, (Log{"a:1", "b:2", "a:3"}));
  log.clear();
  manager.VDispatchQueued();
  EXPECT_TRUE(log.empty());  // each event delivered once
}

TEST_F(EventManagerTest, EventQueuedDuringDispatchWaitsForTheNextOne) {
  manager.VSubscribe(a.Binding(), kPing);
  manager.VSubscribe(b.Binding(), kPong);
  // Events enqueued while a queue is being delivered go into the other queue, so the kPong with
  // tag 9 waits for the second VDispatchQueued.
  a.onEvent = [&](const std::shared_ptr<IEventData>&) { manager.VEnqueue(MakeTestEvent(kPong, 9)); };
  manager.VEnqueue(MakeTestEvent(kPing, 1));
  manager.VDispatchQueued();
  EXPECT_EQ(log, (Log{"a:1"}));
  manager.VDispatchQueued();
  EXPECT_EQ(log, (Log{"a:1", "b:9"}));
}

TEST_F(EventManagerTest, TriggerInsideAListenerIsDeliveredAtOnce) {
  manager.VSubscribe(a.Binding(), kPing);
  manager.VSubscribe(c.Binding(), kPing);
  manager.VSubscribe(b.Binding(), kPong);
  // VDispatchNow from inside a listener runs at once, so b:5 is logged between a and c for event
  // 1.
  a.onEvent = [&](const std::shared_ptr<IEventData>&) { manager.VDispatchNow(MakeTestEvent(kPong, 5)); };
  manager.VEnqueue(MakeTestEvent(kPing, 1));
  manager.VDispatchQueued();
  EXPECT_EQ(log, (Log{"a:1", "b:5", "c:1"}));
}

TEST_F(EventManagerTest, CancelRemovesTheOldestOrEveryMatchingEvent) {
  struct Case {
    bool all;
    Log expected;
  };
  // Four events with tags 1, 2, 3 and 4 are queued. Cancelling one kPing removes only the oldest
  // (tag 1), while cancelling all removes tags 1, 2 and 4 and leaves the kPong. Each case uses its
  // own manager, so the queues start empty.
  for (const Case& test : {Case{false, {"a:2", "b:3", "a:4"}}, Case{true, {"b:3"}}}) {
    SCOPED_TRACE(test.all);
    EventManager local("Cancel", false);
    log.clear();
    local.VSubscribe(a.Binding(), kPing);
    local.VSubscribe(b.Binding(), kPong);
    local.VEnqueue(MakeTestEvent(kPing, 1));
    local.VEnqueue(MakeTestEvent(kPing, 2));
    local.VEnqueue(MakeTestEvent(kPong, 3));
    local.VEnqueue(MakeTestEvent(kPing, 4));
    EXPECT_TRUE(local.VCancelQueued(kPing, test.all));
    local.VDispatchQueued();
    EXPECT_EQ(log, test.expected);
  }
}

TEST_F(EventManagerTest, CancelReportsWhenNothingWasRemoved) {
  // False both with nothing queued for a type never heard of and with nothing queued for a
  // subscribed one.
  EXPECT_FALSE(manager.VCancelQueued(kNeverHeard, true));
  manager.VSubscribe(a.Binding(), kPing);
  EXPECT_FALSE(manager.VCancelQueued(kPing, false));
}

TEST_F(EventManagerTest, CancelSearchesOnlyTheQueueCollectingNewEvents) {
  manager.VSubscribe(a.Binding(), kPing);
  manager.VSubscribe(b.Binding(), kPong);
  bool cancelled = true;
  // While queue 0 is delivered, the kPing still waiting in it cannot be cancelled.
  b.onEvent = [&](const std::shared_ptr<IEventData>&) { cancelled = manager.VCancelQueued(kPing, true); };
  manager.VEnqueue(MakeTestEvent(kPong, 1));
  manager.VEnqueue(MakeTestEvent(kPing, 2));
  manager.VDispatchQueued();
  // Cancel looked only at the queue now collecting new events, which was empty. So it returned
  // false, and a:2 was still delivered from the queue being dispatched.
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(log, (Log{"b:1", "a:2"}));
}

TEST_F(EventManagerTest, ListenerRemovedDuringADeliveryIsNotCalledAgain) {
  manager.VSubscribe(a.Binding(), kPing);
  manager.VSubscribe(b.Binding(), kPing);
  manager.VSubscribe(c.Binding(), kPing);
  // a removes itself and b (which has not run yet) while the delivery walks the list.
  a.onEvent = [&](const std::shared_ptr<IEventData>&) {
    EXPECT_TRUE(manager.VUnsubscribe(a.Binding(), kPing));
    EXPECT_TRUE(manager.VUnsubscribe(b.Binding(), kPing));
    EXPECT_FALSE(manager.VUnsubscribe(b.Binding(), kPing));
  };
  manager.VDispatchNow(MakeTestEvent(kPing, 1));
  manager.VDispatchNow(MakeTestEvent(kPing, 2));
  // b is not reached even in the delivery that removed it, and a is skipped for event 2, while c
  // is called both times.
  EXPECT_EQ(log, (Log{"a:1", "c:1", "c:2"}));
}

TEST_F(EventManagerTest, ListenerDestroyedByAnotherDuringADeliveryIsNeverReached) {
  auto doomed = std::make_unique<Recorder>("doomed", log);
  manager.VSubscribe(a.Binding(), kPing);
  manager.VSubscribe(doomed->Binding(), kPing);
  // The owner tears the listener down (it unsubscribes as every listener does) mid-delivery.
  a.onEvent = [&](const std::shared_ptr<IEventData>&) {
    manager.VUnsubscribe(doomed->Binding(), kPing);
    // Calling doomed after this would touch a destroyed object; the log shows that it is never
    // reached for the event in flight.
    doomed.reset();
  };
  manager.VEnqueue(MakeTestEvent(kPing, 1));
  manager.VDispatchQueued();
  EXPECT_EQ(log, (Log{"a:1"}));
}

TEST_F(EventManagerTest, ListenerAddedDuringADeliveryStartsWithTheNextOne) {
  manager.VSubscribe(a.Binding(), kPing);
  a.onEvent = [&](const std::shared_ptr<IEventData>&) { manager.VSubscribe(b.Binding(), kPing); };
  manager.VDispatchNow(MakeTestEvent(kPing, 1));
  manager.VDispatchNow(MakeTestEvent(kPing, 2));
  // b, added while event 1 was being delivered, is first called for event 2.
  EXPECT_EQ(log, (Log{"a:1", "a:2", "b:2"}));
}

TEST_F(EventManagerTest, ResubscribingDuringADeliveryAfterRemovalWorks) {
  manager.VSubscribe(a.Binding(), kPing);
  a.onEvent = [&](const std::shared_ptr<IEventData>&) {
    manager.VUnsubscribe(a.Binding(), kPing);
    EXPECT_TRUE(manager.VSubscribe(a.Binding(), kPing));
    // Cleared so the second delivery only logs. a is called once per event, even though it was
    // removed and added back during the first delivery.
    a.onEvent = nullptr;
  };
  manager.VDispatchNow(MakeTestEvent(kPing, 1));
  manager.VDispatchNow(MakeTestEvent(kPing, 2));
  EXPECT_EQ(log, (Log{"a:1", "a:2"}));
}

TEST_F(EventManagerTest, QueuedEventsAreReleasedWithTheManager) {
  std::weak_ptr<IEventData> watched;
  {
    EventManager local("Local", false);
    local.VSubscribe(a.Binding(), kPing);
    auto event = MakeTestEvent(kPing);
    watched = event;
    local.VEnqueue(event);
  }
  // The test's own pointer to the event is gone too, so only the destroyed manager's queue could
  // still have held the event.
  EXPECT_TRUE(watched.expired());
}

TEST_F(EventManagerTest, TextDumpListsTypesAndBothQueues) {
  manager.VSubscribe(a.Binding(), kPing);
  manager.VEnqueue(MakeTestEvent(kPing));
  manager.VEnqueue(MakeTestEvent(kPing));
  std::ostringstream text;
  text << std::hex;
  text << manager;
  // kPing prints as 100 because the stream is in hex. The listener has no registered name, queue 0
  // holds both events and queue 1 is empty.
  EXPECT_EQ(text.str(),
            "EventManager name: Test Mgr\n"
            "Contains listeners:\n"
            "1) Listener for event type id: 100 with name: No name or not registered\n"
            "Current active queue: 0\n"
            "Events queue contains:\n"
            "0) queue ->\n"
            "\t1) event id: 100 with name: TestEvent\n"
            "\t2) event id: 100 with name: TestEvent\n"
            "1) queue ->\n");
  EXPECT_TRUE(text.flags() & std::ios_base::hex);  // the caller's formatting is kept
}

// The global slot never owns: the engine's unique owner does.
TEST(EventManagerGlobalSlotTest, Lifecycle) {
  // The slot must start empty: no manager made with the global flag may exist when this test
  // begins.
  ASSERT_EQ(CurrentEventManager(), nullptr);
  {
    EventManager local("Local", false);
    EXPECT_EQ(CurrentEventManager(), nullptr);
  }
  // A manager made with true takes the slot and a newer one replaces it. Destroying the replaced
  // one leaves the slot alone, and destroying the current one empties it.
  auto first = std::make_unique<EventManager>("First", true);
  EXPECT_EQ(CurrentEventManager(), first.get());
  auto second = std::make_unique<EventManager>("Second", true);
  EXPECT_EQ(CurrentEventManager(), second.get());
  first.reset();  // the owner frees the replaced manager exactly once; the slot stays
  EXPECT_EQ(CurrentEventManager(), second.get());
  second.reset();
  EXPECT_EQ(CurrentEventManager(), nullptr);
}

TEST(EventManagerGlobalSlotTest, MakeEventUsesTheGlobalFactory) {
  // An id with no registration in the global factory gives a null event.
  EXPECT_EQ(IEventManager::MakeEvent(0xdeadbeef), nullptr);
}

}  // namespace

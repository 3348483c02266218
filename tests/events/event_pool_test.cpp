/*
 * Tests an event pool whose Make returns a shared event, reusing an earlier object only after
 * every holder has dropped it and otherwise making a distinct one. A reused event is overwritten
 * with the actor id and matrix passed to the new Make. GetPooledCount reports how many objects the
 * pool keeps. It stays at kMostPooled once that limit is reached, and events made past it are not
 * kept.
 */
#include "events/event_pool.h"

#include <gtest/gtest.h>

#include <vector>

#include "events/evt_data_move_actor.h"

namespace {

// XMMatrixTranslation puts x in row four, so the tests read the position back from
// GetMatrix()._41.
DirectX::XMFLOAT4X4 Translation(float x) {
  DirectX::XMFLOAT4X4 matrix;
  DirectX::XMStoreFloat4x4(&matrix, DirectX::XMMatrixTranslation(x, 0.0f, 0.0f));
  return matrix;
}

TEST(EventPoolTest, AnEventLetGoByEveryoneIsReusedWithTheNewValues) {
  EventPool<EvtData_Move_Actor> pool;
  const EvtData_Move_Actor* first = nullptr;
  {
    // The inner scope ends this only holder, so the pool is free to hand the same object to the
    // next Make.
    const auto event = pool.Make(ActorId(3), Translation(1.0f));
    first = event.get();
    EXPECT_EQ(event->GetActorId(), ActorId(3));
  }
  const auto again = pool.Make(ActorId(4), Translation(2.0f));
  EXPECT_EQ(again.get(), first);
  EXPECT_EQ(again->GetActorId(), ActorId(4));
  EXPECT_EQ(again->GetMatrix()._41, 2.0f);
  // Only one object was ever made, since the first was released before the second Make.
  EXPECT_EQ(pool.GetPooledCount(), 1u);
}

TEST(EventPoolTest, AnEventSomeoneStillHoldsIsNeverChanged) {
  EventPool<EvtData_Move_Actor> pool;
  const auto kept = pool.Make(ActorId(1), Translation(1.0f));
  const auto queued = pool.Make(ActorId(2), Translation(2.0f));
  const auto third = pool.Make(ActorId(3), Translation(3.0f));
  EXPECT_NE(kept.get(), queued.get());
  EXPECT_NE(queued.get(), third.get());
  EXPECT_NE(kept.get(), third.get());
  EXPECT_EQ(kept->GetActorId(), ActorId(1));
  EXPECT_EQ(kept->GetMatrix()._41, 1.0f);
  EXPECT_EQ(queued->GetActorId(), ActorId(2));
  EXPECT_EQ(pool.GetPooledCount(), 3u);
}

TEST(EventPoolTest, AFrameAfterFrameCycleSettlesOnTheEventsInFlight) {
  // Each "frame" queues three moves and the next one delivers and drops them.
  EventPool<EvtData_Move_Actor> pool;
  std::vector<std::shared_ptr<IEventData>> queue;
  for (int frame = 0; frame < 50; ++frame) {
    // Clearing drops the previous frame's three events before the next three are made, so they are
    // reused and the count settles at 3 rather than 3 × 50 = 150.
    queue.clear();
    for (int actor = 0; actor < 3; ++actor) queue.push_back(pool.Make(ActorId(actor), Translation(float(frame))));
    for (const auto& event : queue) EXPECT_EQ(static_cast<EvtData_Move_Actor&>(*event).GetMatrix()._41, float(frame));
  }
  EXPECT_EQ(pool.GetPooledCount(), 3u);
}

TEST(EventPoolTest, PastTheLimitEventsAreMadeFreshAndNotKept) {
  using Pool = EventPool<EvtData_Move_Actor>;
  Pool pool;
  std::vector<std::shared_ptr<EvtData_Move_Actor>> held;
  // All kMostPooled + 10 events are held at once, so the last 10 are made fresh and the count
  // stops at the limit.
  for (std::size_t i = 0; i < Pool::kMostPooled + 10; ++i) held.push_back(pool.Make(ActorId(i), Translation(0.0f)));
  EXPECT_EQ(pool.GetPooledCount(), Pool::kMostPooled);
  for (std::size_t i = 0; i < held.size(); ++i) EXPECT_EQ(held[i]->GetActorId(), ActorId(i));
  held.clear();
  // After clear() every event is released, so this Make reuses a kept object and the count stays
  // at the limit.
  const auto reused = pool.Make(ActorId(7), Translation(0.0f));
  EXPECT_EQ(reused->GetActorId(), ActorId(7));
  EXPECT_EQ(pool.GetPooledCount(), Pool::kMostPooled);
}

}  // namespace

/*
 * Tests the mouse's event queue and state: each handler queues one event of its own type with the
 * given position, reads come out in the order queued, and the button and position state change
 * only on the matching handlers.
 */
#include "engine/mouse.h"

#include <gtest/gtest.h>

TEST(MouseTest, EmptyQueueGivesAnInvalidEventAtOrigin) {
  Mouse mouse;
  EXPECT_TRUE(mouse.EventBufferIsEmpty());
  const MouseEvent event = mouse.ReadEvent();
  EXPECT_FALSE(event.IsValid());
  EXPECT_EQ(event.GetType(), MouseEvent::Invalid);
  // The invalid type is pinned at 10, just past the ten handler types 0 to 9.
  EXPECT_EQ(event.GetType(), 10);
  EXPECT_EQ(event.GetPos(), (std::pair<int, int>{0, 0}));
}

TEST(MouseTest, EachHandlerQueuesItsTypeAndPosition) {
  struct Case {
    void (Mouse::*handler)(int, int);
    int type;
  };
  // Table order is the queue order that the read loop expects.
  const Case cases[] = {
      {&Mouse::OnLeftPressed, 0},   {&Mouse::OnLeftReleased, 1},  {&Mouse::OnRightPressed, 2},
      {&Mouse::OnRightReleased, 3}, {&Mouse::OnMiddlePressed, 4}, {&Mouse::OnMiddleReleased, 5},
      {&Mouse::OnWheelUp, 6},       {&Mouse::OnWheelDown, 7},     {&Mouse::OnMouseMove, 8},
      {&Mouse::OnMouseMoveRaw, 9},
  };
  Mouse mouse;
  // Each call gets a different x, with y = -x, so a swapped, mixed-up or reordered position shows.
  int x = 10;
  for (const Case& test : cases) {
    (mouse.*test.handler)(x, -x);
    ++x;
  }
  x = 10;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.type);
    const MouseEvent event = mouse.ReadEvent();
    EXPECT_TRUE(event.IsValid());
    EXPECT_EQ(event.GetType(), test.type);
    EXPECT_EQ(event.GetPosX(), x);
    EXPECT_EQ(event.GetPosY(), -x);
    ++x;
  }
  EXPECT_TRUE(mouse.EventBufferIsEmpty());
}

TEST(MouseTest, ButtonStatesFollowPressAndRelease) {
  Mouse mouse;
  mouse.OnLeftPressed(0, 0);
  mouse.OnRightPressed(0, 0);
  mouse.OnMiddlePressed(0, 0);
  EXPECT_TRUE(mouse.IsLeftDown());
  EXPECT_TRUE(mouse.IsRightDown());
  EXPECT_TRUE(mouse.IsMiddleDown());
  mouse.OnRightReleased(0, 0);
  EXPECT_TRUE(mouse.IsLeftDown());
  EXPECT_FALSE(mouse.IsRightDown());
  mouse.OnLeftReleased(0, 0);
  mouse.OnMiddleReleased(0, 0);
  EXPECT_FALSE(mouse.IsLeftDown());
  EXPECT_FALSE(mouse.IsMiddleDown());
}

TEST(MouseTest, OnlyAMoveChangesTheStoredPosition) {
  Mouse mouse;
  mouse.OnMouseMove(120, 45);
  // A raw move queues an event but leaves the stored position at 120, 45.
  mouse.OnMouseMoveRaw(3, -2);
  mouse.OnLeftPressed(7, 8);
  mouse.OnWheelUp(9, 9);
  EXPECT_EQ(mouse.GetPos(), (std::pair<int, int>{120, 45}));
  EXPECT_EQ(mouse.GetPosX(), 120);
  EXPECT_EQ(mouse.GetPosY(), 45);
}

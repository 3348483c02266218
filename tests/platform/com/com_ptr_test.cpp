/*
 * Checks reference counting on a `RefCounted` test object and the ownership rules of `ComPtr`:
 * copy, move, `Attach`, `Reset`, `ReleaseAndGetAddressOf`, self-assignment and `As`. `g_destroyed`
 * counts destructor runs, so each test can see exactly when the last reference went.
 */
#include "platform/com/com_ptr.h"

#include <gtest/gtest.h>

#include "platform/com/unknown.h"

namespace {

struct ITestThing : IUnknown {
  virtual int Value() = 0;
};

// Reset to 0 by the fixture before each test.
int g_destroyed = 0;

class TestThing final : public RefCounted<ITestThing> {
 public:
  int Value() override { return 7; }
  ~TestThing() override { ++g_destroyed; }
};

using Microsoft::WRL::ComPtr;

class ComPtrTest : public ::testing::Test {
 protected:
  void SetUp() override { g_destroyed = 0; }
};

TEST_F(ComPtrTest, LastReleaseDestroysTheObject) {
  // A new object starts with one reference, so the first `AddRef` returns 2.
  ITestThing* raw = new TestThing;
  EXPECT_EQ(raw->AddRef(), 2u);
  EXPECT_EQ(raw->Release(), 1u);
  EXPECT_EQ(g_destroyed, 0);
  EXPECT_EQ(raw->Release(), 0u);
  EXPECT_EQ(g_destroyed, 1);
}

TEST_F(ComPtrTest, CopiesShareAndMovesTransferOneReference) {
  {
    ComPtr<ITestThing> first;
    // `Attach` adopts that first reference without adding one, so the object dies only when
    // `moved`, the last holder, leaves the scope.
    first.Attach(new TestThing);
    ComPtr<ITestThing> copy = first;
    ComPtr<ITestThing> moved = std::move(copy);
    // The moved-from pointer is left empty.
    EXPECT_FALSE(copy);
    EXPECT_EQ(moved.Get(), first.Get());
    EXPECT_EQ(moved->Value(), 7);
    first.Reset();
    EXPECT_EQ(g_destroyed, 0);
  }
  EXPECT_EQ(g_destroyed, 1);
}

TEST_F(ComPtrTest, ReleaseAndGetAddressOfDropsTheOldObject) {
  ComPtr<ITestThing> holder;
  holder.Attach(new TestThing);
  // The old object is released before the slot is handed out.
  ITestThing** slot = holder.ReleaseAndGetAddressOf();
  EXPECT_EQ(g_destroyed, 1);
  EXPECT_EQ(*slot, nullptr);
  *slot = new TestThing;
  holder = nullptr;
  EXPECT_EQ(g_destroyed, 2);
}

TEST_F(ComPtrTest, SelfAssignmentKeepsTheObject) {
  ComPtr<ITestThing> holder;
  holder.Attach(new TestThing);
  auto& alias = holder;
  // Assigning a pointer to itself must not release the object before re-adding it.
  holder = alias;
  EXPECT_EQ(g_destroyed, 0);
  EXPECT_EQ(holder->Value(), 7);
}

TEST_F(ComPtrTest, AsQueriesTheInterface) {
  ComPtr<ITestThing> holder;
  holder.Attach(new TestThing);
  ComPtr<IUnknown> unknown;
  ComPtr<ITestThing> back;
  // `As` goes through `QueryInterface`, and both directions give back the same object pointer.
  ASSERT_EQ(holder.As(&unknown), S_OK);
  ASSERT_EQ(unknown.As(&back), S_OK);
  EXPECT_EQ(back.Get(), holder.Get());
}

}  // namespace

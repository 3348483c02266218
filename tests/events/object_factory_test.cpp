/*
 * Tests a factory keyed by id that makes a new object of the registered derived type on each
 * Create. Create returns null for ids never registered, and GetName then gives a fixed fallback
 * name. The first registration of an id is kept, and callers own what Create returns, which is why
 * it is wrapped in unique_ptr.
 */
#include "events/object_factory.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Shape {
  virtual ~Shape() = default;
  virtual const char* Kind() const = 0;
};
struct Circle : Shape {
  const char* Kind() const override { return "circle"; }
};
struct Square : Shape {
  const char* Kind() const override { return "square"; }
};

}  // namespace

TEST(ObjectFactoryTest, FirstRegistrationOfAnIdWins) {
  ObjectFactory<Shape, int> factory;
  EXPECT_TRUE(factory.Register<Circle>(5, "Circle"));
  // The second registration of id 5 is refused and leaves Circle in place.
  EXPECT_FALSE(factory.Register<Square>(5, "Square"));
  std::unique_ptr<Shape> made(factory.Create(5));
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->Kind(), "circle");
  EXPECT_EQ(factory.GetName(5), "Circle");
}

TEST(ObjectFactoryTest, EachCreateMakesANewObject) {
  ObjectFactory<Shape, int> factory;
  factory.Register<Square>(2, "Square");
  std::unique_ptr<Shape> first(factory.Create(2));
  std::unique_ptr<Shape> second(factory.Create(2));
  EXPECT_NE(first.get(), second.get());
}

TEST(ObjectFactoryTest, UnknownIdGivesNullAndTheUnregisteredName) {
  ObjectFactory<Shape, unsigned> factory;
  EXPECT_EQ(factory.Create(0), nullptr);
  EXPECT_EQ(factory.Create(7), nullptr);
  // The returned reference must stay readable after a later Register and GetName, as checked at
  // the end.
  const std::string& name = factory.GetName(7);
  factory.Register<Circle>(8, "Circle");
  EXPECT_EQ(factory.GetName(9), "No name or not registered");
  EXPECT_EQ(name, "No name or not registered");  // still readable after further calls
}

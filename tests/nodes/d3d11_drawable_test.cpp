// The bindable set of a drawable node: one bindable per key, a second one
// under a key replacing and destroying the first, and the draw's index count
// taken from the key of the index buffer.
#include "nodes/d3d11_drawable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace DirectX;

// Counts how many of its kind are alive and how often it was bound.
class CountedBindable : public Bindable {
 public:
  explicit CountedBindable(int* alive) : m_alive(alive) { ++*m_alive; }
  ~CountedBindable() override { --*m_alive; }
  void Bind(ID3D11DeviceContext* context) override {}

 private:
  int* m_alive;
};


TEST(D3D11DrawableTest, ASecondBindableUnderAKeyReplacesAndDestroysTheFirst) {
  int alive = 0;
  D3D11Drawable drawable(nullptr, XMMatrixTranslation(1, 2, 3), XMMatrixIdentity(), true);
  auto first = std::make_unique<CountedBindable>(&alive);
  Bindable* firstAddress = first.get();
  drawable.VAddBindable(5, std::move(first));
  drawable.VAddBindable(6, std::make_unique<CountedBindable>(&alive));
  EXPECT_EQ(alive, 2);
  EXPECT_EQ(drawable.GetBindable(5), firstAddress);

  auto second = std::make_unique<CountedBindable>(&alive);
  Bindable* secondAddress = second.get();
  drawable.VAddBindable(5, std::move(second));
  EXPECT_EQ(alive, 2);
  EXPECT_EQ(drawable.GetBindable(5), secondAddress);
  EXPECT_EQ(drawable.GetBindableCount(), 2u);
  EXPECT_EQ(drawable.GetBindable(7), nullptr);
}

TEST(D3D11DrawableTest, TheNodeOwnsItsBindablesAndSitsInTheActorGroup) {
  int alive = 0;
  {
    D3D11Drawable drawable(nullptr, XMMatrixTranslation(1, 2, 3), XMMatrixIdentity(), true);
    for (int key = 0; key < 13; ++key) drawable.VAddBindable(key, std::make_unique<CountedBindable>(&alive));
    EXPECT_EQ(alive, 13);
    EXPECT_EQ(drawable.VGetNodeProperties()->GetRenderPass(), RenderPass_Actor);
    EXPECT_EQ(drawable.VGetNodeProperties()->GetActorId(), 0u);
    EXPECT_FLOAT_EQ(drawable.VGetNodeProperties()->GetFromWorld()._42, -2.0f);
    // No index buffer under its key: nothing to draw.
    EXPECT_EQ(drawable.GetIndexCount(), 0u);
    EXPECT_EQ(drawable.VRender(nullptr), S_OK);
  }
  EXPECT_EQ(alive, 0);
}

}  // namespace

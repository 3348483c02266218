/*
 * Checks how a light manager gathers a scene's light nodes into one array per light type and
 * writes them into pixel-shader constant buffers. Each test adds LightNodes through the scene as a
 * light render component would and calls CollectLights. It then reads either the arrays or the
 * byte images that FillLightBuffer and CopyDirectionalLights write. Images are prefilled with a
 * marker byte and read back at fixed offsets, so a test proves both what was written where and
 * which ranges were left alone.
 */
#include "nodes/light_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "nodes/cb_ps_lights_and_fog.h"
#include "nodes/light_node.h"
#include "nodes/root_node.h"
#include "nodes/scene.h"
#include "scene_test_support.h"

namespace {

using namespace DirectX;
using namespace scene_test;

// The fill byte; any byte still holding it was never written.
constexpr unsigned char kUntouched = 0xCD;

// Constant-buffer images are prefilled with a marker and read back at the shader's byte offsets.
float FloatAt(const void* image, std::size_t offset) {
  float value;
  // memcpy reads the bytes at any offset without casting the pointer, so the read does not depend
  // on the offset's alignment.
  std::memcpy(&value, static_cast<const unsigned char*>(image) + offset, sizeof value);
  return value;
}

std::int32_t IntAt(const void* image, std::size_t offset) {
  std::int32_t value;
  std::memcpy(&value, static_cast<const unsigned char*>(image) + offset, sizeof value);
  return value;
}

// True when every byte in [begin, end) still holds the marker; an empty range is true.
bool Untouched(const void* image, std::size_t begin, std::size_t end) {
  const auto* bytes = static_cast<const unsigned char*>(image);
  for (std::size_t i = begin; i < end; ++i)
    if (bytes[i] != kUntouched) return false;
  return true;
}

struct LightsImage {
  // Fills through a void pointer so the whole object, padding included, starts as marker bytes.
  LightsImage() { std::memset(static_cast<void*>(&image), kUntouched, sizeof image); }
  CB_PS_LightsAndFog* get() { return &image; }
  float FloatAt(std::size_t offset) const { return ::FloatAt(&image, offset); }
  std::int32_t IntAt(std::size_t offset) const { return ::IntAt(&image, offset); }
  bool Untouched(std::size_t begin, std::size_t end) const { return ::Untouched(&image, begin, end); }
  CB_PS_LightsAndFog image;
};

// The mesh pixel buffer is 240 bytes; only its opening directional slots are the light manager's.
struct PixelImage {
  PixelImage() { std::memset(bytes, kUntouched, sizeof bytes); }
  CB_PS_PixelShader_Light* get() { return reinterpret_cast<CB_PS_PixelShader_Light*>(bytes); }
  float FloatAt(std::size_t offset) const { return ::FloatAt(bytes, offset); }
  bool Untouched(std::size_t begin, std::size_t end) const { return ::Untouched(bytes, begin, end); }
  // get() hands this raw array out as the buffer type; alignas(16) aligns it for the 16-byte rows
  // written into it.
  alignas(16) unsigned char bytes[240];
};

// The tag sets the red channel of ambient, diffuse and specular to tag, tag + 0.1 and tag + 0.2.
// Attenuation, range 7 and spot 16 are the same for every light.
LightProperties Light(LightType type, float tag) {
  LightProperties properties;
  properties.m_LightType = type;
  properties.m_Ambient = {tag, 0.0f, 0.0f, 1.0f};
  properties.m_Diffuse = {tag + 0.1f, 0.2f, 0.3f, 1.0f};
  properties.m_Specular = {tag + 0.2f, 0.0f, 0.0f, 1.0f};
  properties.m_Attenuation = {1.0f, 0.5f, 0.25f};
  properties.m_Range = 7.0f;
  properties.m_Spot = 16.0f;
  return properties;
}

class LightManagerTest : public ::testing::Test {
 protected:
  std::shared_ptr<LightNode> Add(const LightProperties& properties, const XMFLOAT4X4& toWorld, ActorId actorId = 0) {
    // Built for its actor, as the light render component builds it, so the scene can also take it out.
    components.push_back(std::make_unique<StubRenderComponent>(actorId, kLightComponent));
    auto node = std::make_shared<LightNode>(components.back().get(), properties, &toWorld);
    scene.AddNode(actorId, kLightComponent, node);
    return node;
  }
  std::shared_ptr<LightNode> Add(const LightProperties& properties) { return Add(properties, Translation(0, 0, 0)); }
  LightManager& Manager() { return *scene.GetLightManager(); }

  // One component type id is shared by every light the fixture adds; the actor id tells them apart
  // for removal.
  static constexpr ComponentTypeId kLightComponent = 300;

  FakeRenderer renderer;
  Scene scene{&renderer};
  std::vector<std::unique_ptr<StubRenderComponent>> components;
};

TEST(LightNodeTest, InvisibleNodeWithACopyOfTheRecord) {
  const LightProperties properties = Light(LightType_Spot, 0.5f);
  const XMFLOAT4X4 at = Translation(1, 2, 3);
  // With the last flag true, the node derives fromWorld as the inverse of toWorld, so a
  // translation by (1, 2, 3) gives one by (−1, −2, −3).
  LightNode calculated(nullptr, properties, at, nullptr, true);
  EXPECT_EQ(calculated.VGetNodeProperties()->GetRenderPass(), RenderPass_Invisible);
  EXPECT_EQ(calculated.GetLightProperties().m_LightType, LightType_Spot);
  EXPECT_FLOAT_EQ(calculated.GetLightProperties().m_Spot, 16.0f);
  ExpectMatrixNear(calculated.VGetNodeProperties()->GetFromWorld(), Translation(-1, -2, -3));

  const XMFLOAT4X4 identity = Stored(XMMatrixIdentity());
  // With the flag false, the given fromWorld is used, or identity when none is given.
  LightNode given(nullptr, properties, at, &identity, false);
  EXPECT_TRUE(XMMatrixIsIdentity(given.VGetNodeProperties()->GetFromWorldXM()));
  LightNode noneGiven(nullptr, properties, at, nullptr, false);
  EXPECT_TRUE(XMMatrixIsIdentity(noneGiven.VGetNodeProperties()->GetFromWorldXM()));

  // The pointer-only constructor also derives the inverse.
  LightNode byPointer(nullptr, properties, &at);
  EXPECT_EQ(byPointer.VGetNodeProperties()->GetRenderPass(), RenderPass_Invisible);
  ExpectMatrixNear(byPointer.VGetNodeProperties()->GetFromWorld(), Translation(-1, -2, -3));
}

TEST_F(LightManagerTest, CollectsEachLightIntoTheArrayOfItsType) {
  Add(Light(LightType_Directional, 1.0f), Stored(XMMatrixRotationY(XM_PIDIV2)));
  Add(Light(LightType_Point, 2.0f), Translation(1, 2, 3));
  // Type 3 lands in none of the three arrays, yet still counts toward the total of five.
  Add(Light(static_cast<LightType>(3), 9.0f));
  Add(Light(LightType_Spot, 3.0f),
      Stored(XMMatrixMultiply(XMMatrixRotationX(-XM_PIDIV2), XMMatrixTranslation(4, 5, 6))));
  Add(Light(LightType_Directional, 4.0f));

  Manager().CollectLights(&scene);

  EXPECT_EQ(Manager().GetLightCount(), 5);
  EXPECT_EQ(renderer.lightsSeen, 5u);
  EXPECT_EQ(renderer.maximumLightsSeen, 25);

  const auto& directional = Manager().GetDirectionalLights();
  ASSERT_EQ(directional.size(), 2u);
  EXPECT_FLOAT_EQ(directional[0].ambient.x, 1.0f);
  EXPECT_FLOAT_EQ(directional[0].diffuse.x, 1.1f);
  EXPECT_FLOAT_EQ(directional[0].specular.x, 1.2f);
  // Direction follows the node's z axis: identity leaves it at z = 1, and a quarter turn about Y
  // swings it to x = 1.
  EXPECT_NEAR(directional[0].direction.x, 1.0f, 1e-6f);
  EXPECT_NEAR(directional[0].direction.z, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(directional[1].ambient.x, 4.0f);
  EXPECT_FLOAT_EQ(directional[1].direction.z, 1.0f);

  const auto& points = Manager().GetPointLights();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_FLOAT_EQ(points[0].position.x, 1.0f);
  EXPECT_FLOAT_EQ(points[0].position.z, 3.0f);
  EXPECT_FLOAT_EQ(points[0].range, 7.0f);
  EXPECT_FLOAT_EQ(points[0].attenuation.z, 0.25f);

  const auto& spots = Manager().GetSpotLights();
  ASSERT_EQ(spots.size(), 1u);
  EXPECT_FLOAT_EQ(spots[0].position.y, 5.0f);
  // A −pi/2 turn about X tips +z up to +y, and the translation puts the spot at y = 5.
  EXPECT_NEAR(spots[0].direction.y, 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(spots[0].spot, 16.0f);
  EXPECT_FLOAT_EQ(spots[0].range, 7.0f);
}

TEST_F(LightManagerTest, CollectionReadsTheNodeWhereItIsNow) {
  auto light = Add(Light(LightType_Point, 1.0f), Translation(1, 0, 0));
  Manager().CollectLights(&scene);
  const XMFLOAT4X4 moved = Translation(8, 0, 0);
  light->VSetNodeTransform(&moved, nullptr);
  // Collection copies values, so the moved node is not seen until the next CollectLights.
  EXPECT_FLOAT_EQ(Manager().GetPointLights()[0].position.x, 1.0f);
  Manager().CollectLights(&scene);
  ASSERT_EQ(Manager().GetPointLights().size(), 1u);
  EXPECT_FLOAT_EQ(Manager().GetPointLights()[0].position.x, 8.0f);
}

TEST_F(LightManagerTest, RemovingALightClosesTheGap) {
  Add(Light(LightType_Point, 1.0f), Translation(1, 0, 0), 11);
  Add(Light(LightType_Point, 2.0f), Translation(2, 0, 0), 12);
  Add(Light(LightType_Point, 3.0f), Translation(3, 0, 0), 13);
  ASSERT_TRUE(scene.RemoveNode(12, kLightComponent));
  Manager().CollectLights(&scene);
  // With actor 12 removed, the remaining lights fill slots 0 and 1 with no gap.
  ASSERT_EQ(Manager().GetPointLights().size(), 2u);
  EXPECT_FLOAT_EQ(Manager().GetPointLights()[0].position.x, 1.0f);
  EXPECT_FLOAT_EQ(Manager().GetPointLights()[1].position.x, 3.0f);
}

TEST_F(LightManagerTest, FillWritesCountsAndRecordsAtTheShaderOffsets) {
  Add(Light(LightType_Directional, 1.0f), Stored(XMMatrixRotationY(XM_PIDIV2)));
  Add(Light(LightType_Point, 2.0f), Translation(1, 2, 3));
  Add(Light(LightType_Directional, 4.0f));
  Manager().CollectLights(&scene);

  LightsImage image;
  EXPECT_EQ(Manager().FillLightBuffer(image.get()), 0);

  // Counts sit at 720, 724 and 728 for directional, point and spot. Records take 64, 80 and 96
  // bytes with three slots per type, so points start at 192 and spots at 432, ending at 720.
  EXPECT_EQ(image.IntAt(720), 2);
  EXPECT_EQ(image.IntAt(724), 1);
  EXPECT_EQ(image.IntAt(728), 0);
  // Directional records at 0 and 64: ambient, diffuse, specular, direction.
  EXPECT_FLOAT_EQ(image.FloatAt(0), 1.0f);
  EXPECT_FLOAT_EQ(image.FloatAt(16), 1.1f);
  EXPECT_FLOAT_EQ(image.FloatAt(32), 1.2f);
  EXPECT_NEAR(image.FloatAt(48), 1.0f, 1e-6f);
  // 64 + 56 is the second record's direction z, 1 for an untransformed light.
  EXPECT_FLOAT_EQ(image.FloatAt(64), 4.0f);
  EXPECT_FLOAT_EQ(image.FloatAt(64 + 56), 1.0f);
  // The point record at 192: position, range, attenuation.
  EXPECT_FLOAT_EQ(image.FloatAt(192), 2.0f);
  // Position x, y and z sit 48, 52 and 56 bytes into the point record, range at 60 and attenuation
  // from 64.
  EXPECT_FLOAT_EQ(image.FloatAt(192 + 48), 1.0f);
  EXPECT_FLOAT_EQ(image.FloatAt(192 + 52), 2.0f);
  EXPECT_FLOAT_EQ(image.FloatAt(192 + 56), 3.0f);
  EXPECT_FLOAT_EQ(image.FloatAt(192 + 60), 7.0f);
  EXPECT_FLOAT_EQ(image.FloatAt(192 + 64), 1.0f);
  EXPECT_FLOAT_EQ(image.FloatAt(192 + 72), 0.25f);
  // Slots beyond the counts, and the pipeline's fog and eye fields, stay as the caller left them.
  EXPECT_TRUE(image.Untouched(128, 192));
  EXPECT_TRUE(image.Untouched(272, 720));
  EXPECT_TRUE(image.Untouched(732, 768));
}

TEST_F(LightManagerTest, AtMostThreeRecordsOfATypeAreCopied) {
  for (int i = 0; i < 5; ++i) Add(Light(LightType_Directional, static_cast<float>(i)));
  for (int i = 0; i < 4; ++i) Add(Light(LightType_Spot, 10.0f + static_cast<float>(i)));
  Manager().CollectLights(&scene);
  EXPECT_EQ(Manager().GetDirectionalLights().size(), 5u);

  LightsImage image;
  // The return of 3 matches the two directional lights and one spot light that did not fit.
  EXPECT_EQ(Manager().FillLightBuffer(image.get()), 3);
  EXPECT_EQ(image.IntAt(720), 3);
  EXPECT_EQ(image.IntAt(724), 0);
  EXPECT_EQ(image.IntAt(728), 3);
  for (int i = 0; i < 3; ++i) {
    // Tags 0 to 2 land at 64-byte steps in the directional slots, and 10 to 12 at 96-byte steps
    // from 432 in the spot slots.
    EXPECT_FLOAT_EQ(image.FloatAt(64 * static_cast<std::size_t>(i)), static_cast<float>(i));
    EXPECT_FLOAT_EQ(image.FloatAt(432 + 96 * static_cast<std::size_t>(i)), 10.0f + static_cast<float>(i));
  }
  // The fourth and fifth directional lights did not spill into the point slots, nor the fourth spot past 720.
  EXPECT_TRUE(image.Untouched(192, 432));
  EXPECT_TRUE(image.Untouched(732, 768));

  PixelImage pixel;
  // The pixel buffer takes the same three 64-byte directional records, so the third, tag 2, starts
  // at 128 and nothing is written from 192 on.
  EXPECT_EQ(Manager().CopyDirectionalLights(pixel.get()), 3);
  EXPECT_FLOAT_EQ(pixel.FloatAt(128), 2.0f);
  EXPECT_TRUE(pixel.Untouched(192, 240));
}

TEST_F(LightManagerTest, WithoutLightNodesEveryCountIsZeroAndNoRecordIsWritten) {
  Manager().CollectLights(&scene);
  LightsImage image;
  // With no lights the counts are still written as zeros, while every record byte stays untouched.
  EXPECT_EQ(Manager().FillLightBuffer(image.get()), 0);
  EXPECT_EQ(image.IntAt(720), 0);
  EXPECT_EQ(image.IntAt(724), 0);
  EXPECT_EQ(image.IntAt(728), 0);
  EXPECT_TRUE(image.Untouched(0, 720));
  EXPECT_TRUE(image.Untouched(732, 768));

  PixelImage pixel;
  EXPECT_EQ(Manager().CopyDirectionalLights(pixel.get()), 0);
  EXPECT_TRUE(pixel.Untouched(0, 240));
  EXPECT_TRUE(Manager().GetDirectionalLights().empty());
}

TEST_F(LightManagerTest, CopyDirectionalLightsFillsOnlyTheOpeningSlots) {
  Add(Light(LightType_Directional, 1.0f));
  Add(Light(LightType_Point, 2.0f));
  Manager().CollectLights(&scene);
  PixelImage pixel;
  // Only the directional light is copied: its ambient at 0 and its direction z at 56, with the
  // point light ignored.
  EXPECT_EQ(Manager().CopyDirectionalLights(pixel.get()), 1);
  EXPECT_FLOAT_EQ(pixel.FloatAt(0), 1.0f);
  EXPECT_FLOAT_EQ(pixel.FloatAt(56), 1.0f);
  EXPECT_TRUE(pixel.Untouched(64, 240));
}

}  // namespace

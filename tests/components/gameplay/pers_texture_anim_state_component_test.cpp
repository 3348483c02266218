/*
 * Checks how PersTextureAnimStateComponent turns a state and a running clock into a texture
 * transform over an atlas of cells. Each state has a record, written as an element with From, To
 * and FrameTime attributes, and VUpdate picks a frame of that record from the clock. The transform
 * scales by one over the atlas size and offsets to the chosen cell. The row comes from From alone,
 * and later frames step along that row. The defaults seen here are a one-cell atlas, state 10, and
 * records running from 1 to 1 every 0.016 seconds.
 */
#include "components/gameplay/pers_texture_anim_state_component.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>

using namespace DirectX;

namespace {

// Wraps the children in the component's root element and expects the read to succeed, whatever the
// values are.
std::unique_ptr<PersTextureAnimStateComponent> Read(const std::string& children) {
  auto component = std::make_unique<PersTextureAnimStateComponent>();
  TiXmlDocument document;
  document.Parse(("<PersTextureAnimStateComponent>" + children + "</PersTextureAnimStateComponent>").c_str());
  EXPECT_TRUE(component->VReadXml(document.RootElement()));
  return component;
}

// The u and v offsets of the transform: where texture coordinate (0, 0) lands.
XMFLOAT2 Offset(const PersTextureAnimStateComponent& c) {
  // Row four of the matrix holds the translation.
  const XMFLOAT4X4 m = c.VGetTextureTransform();
  return XMFLOAT2(m._41, m._42);
}

TEST(PersTextureAnimStateTest, WithoutElementEveryCoordinateShiftsByOneTextureHeight) {
  auto component = Read("");
  component->VUpdate(0.016f);
  const XMFLOAT4X4 m = component->VGetTextureTransform();
  // With the defaults, cell 1 of a one-wide atlas is row 1, column 0. So v moves by 1, u stays 0
  // and the scale stays 1.
  const float expected[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 1}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(m.m[r][c], expected[r][c]) << r << "," << c;
}

TEST(PersTextureAnimStateTest, AtlasFramesFollowTheClock) {
  auto component = Read(
      "<AtlasWidth>4</AtlasWidth><AtlasHeight>4</AtlasHeight>"
      "<IdleToward From=\"4\" To=\"7\" FrameTime=\"0.25\"/>");
  struct Step {
    float clock;
    float u;
  };
  // Clock 0, 0.25, 0.5, 0.75, 1.0: frames 0, 1, 2, 3, 0 of row 1.
  const Step steps[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.75f}, {1.0f, 0.0f}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.clock);
    // The frame comes from the clock before this step is added: at 0, the update still shows frame
    // 0.
    ASSERT_EQ(component->GetElapsed(), step.clock);
    component->VUpdate(0.25f);
    const XMFLOAT4X4 m = component->VGetTextureTransform();
    // Each cell is a quarter of the texture in each direction.
    EXPECT_FLOAT_EQ(m._11, 0.25f);
    EXPECT_FLOAT_EQ(m._22, 0.25f);
    EXPECT_FLOAT_EQ(Offset(*component).x, step.u);
    EXPECT_FLOAT_EQ(Offset(*component).y, 0.25f);
  }
}

TEST(PersTextureAnimStateTest, FramesRunOnAlongTheRowBeyondTheAtlasEdge) {
  auto component = Read("<AtlasWidth>4</AtlasWidth><AtlasHeight>2</AtlasHeight>"
                        "<WalkLeft From=\"2\" To=\"5\" FrameTime=\"0.5\"/>");
  component->VSetState(0);
  // From 2 is row 0, column 2, so u starts at 2/4. Each frame adds 0.25 without moving to the next
  // row, and after cell 5 the frames wrap back to cell 2.
  const float expectedU[] = {0.5f, 0.75f, 1.0f, 1.25f, 0.5f};
  for (float u : expectedU) {
    component->VUpdate(0.5f);
    EXPECT_FLOAT_EQ(Offset(*component).x, u);
    EXPECT_FLOAT_EQ(Offset(*component).y, 0.0f);
  }
}

TEST(PersTextureAnimStateTest, NewStateStartsAtTheFrameTheRunningClockGives) {
  auto component = Read(
      "<AtlasWidth>4</AtlasWidth><AtlasHeight>4</AtlasHeight>"
      "<IdleToward From=\"4\" To=\"7\" FrameTime=\"0.25\"/>"
      "<WalkLeft From=\"8\" To=\"11\" FrameTime=\"0.25\"/>");
  component->VUpdate(0.25f);
  component->VUpdate(0.25f);  // clock at 0.5 after this
  // Changing the state does not restart the clock.
  component->VSetState(0);
  component->VUpdate(0.25f);
  // Frame 2 of WalkLeft (cells 8..11, row 2), not its first frame.
  EXPECT_FLOAT_EQ(Offset(*component).x, 0.5f);
  EXPECT_FLOAT_EQ(Offset(*component).y, 0.5f);
  EXPECT_EQ(component->VGetState(), 0);
}

TEST(PersTextureAnimStateTest, RecordsKeepWhatTheirAttributesDoNotSay) {
  auto component = Read(
      "<JumpRight From=\"3\" FrameTime=\"\"/><IdleLeft To=\"9\" FrameTime=\"0.1\"/><AtlasWidth/>");
  EXPECT_EQ(component->GetAnimation(5).from, 3);
  EXPECT_EQ(component->GetAnimation(5).to, 1);
  EXPECT_FLOAT_EQ(component->GetAnimation(5).frameTime, 0.016f);
  EXPECT_EQ(component->GetAnimation(8).from, 1);
  EXPECT_EQ(component->GetAnimation(8).to, 9);
  EXPECT_FLOAT_EQ(component->GetAnimation(8).frameTime, 0.1f);
  EXPECT_EQ(component->GetAtlasWidth(), 1);
  EXPECT_EQ(component->VGetState(), 10);
}

TEST(PersTextureAnimStateTest, ActionAndDirectionOfEachState) {
  struct Case {
    int state;
    int action;
    int direction;
  };
  // States 0 to 11 give action state / 4 and direction state % 4. State 12, negative states and
  // very large states all read as action 2, direction 2, the same as state 10.
  const Case cases[] = {{0, 0, 0},  {3, 0, 3},  {4, 1, 0},  {6, 1, 2},  {8, 2, 0},
                        {11, 2, 3}, {12, 2, 2}, {-1, 2, 2}, {INT_MAX, 2, 2}};
  PersTextureAnimStateComponent component;
  for (const Case& c : cases) {
    component.VSetState(c.state);
    EXPECT_EQ(component.VGetAction(), c.action) << c.state;
    EXPECT_EQ(component.VGetDirection(), c.direction) << c.state;
  }
}

TEST(PersTextureAnimStateTest, DegenerateAnimationsGiveAFiniteTransform) {
  struct Case {
    const char* children;
    int state;
  };
  // Covers a reversed range, zero, negative and tiny frame times, atlas sizes of 0 and below, and
  // cells at the int limits. Only a finite matrix is required in each case.
  const Case cases[] = {
      {"<AtlasWidth>4</AtlasWidth><AtlasHeight>4</AtlasHeight>", 42},                   // unknown state
      {"<IdleToward From=\"6\" To=\"2\" FrameTime=\"0.1\"/>", 10},                        // To below From
      {"<IdleToward From=\"0\" To=\"3\" FrameTime=\"0\"/>", 10},                          // no frame time
      {"<IdleToward From=\"0\" To=\"3\" FrameTime=\"-1\"/>", 10},
      {"<AtlasWidth>0</AtlasWidth><AtlasHeight>0</AtlasHeight>", 10},                    // no cells
      {"<AtlasWidth>-3</AtlasWidth><IdleToward From=\"-2147483648\" To=\"2147483647\"/>", 10},
      {"<IdleToward From=\"0\" To=\"3\" FrameTime=\"1e-45\"/>", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.children);
    auto component = Read(c.children);
    component->VSetState(c.state);
    for (int i = 0; i < 5; ++i) {
      component->VUpdate(0.3f);
      const XMFLOAT4X4 m = component->VGetTextureTransform();
      for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col) ASSERT_TRUE(std::isfinite(m.m[r][col])) << r << "," << col;
    }
  }
  // An unknown state shows the first cell of the atlas.
  auto unknown = Read("<AtlasWidth>4</AtlasWidth><AtlasHeight>4</AtlasHeight>");
  unknown->VSetState(42);
  unknown->VUpdate(0.3f);
  unknown->VUpdate(0.3f);
  EXPECT_EQ(Offset(*unknown).x, 0.0f);
  EXPECT_EQ(Offset(*unknown).y, 0.0f);
}

}  // namespace

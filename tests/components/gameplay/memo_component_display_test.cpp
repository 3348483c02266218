// Memos on a real window: placed in front of the scene's camera and shown in
// their time window or by their condition.
#include "components/gameplay/memo_component.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/transform_component.h"
#include "components/gameplay/character_stats_component.h"
#include "components/render/mesh_render_component.h"
#include "events/delegate.h"
#include "events/evt_data_move_actor.h"
#include "events/i_event_manager.h"
#include "nodes/scene_node.h"
#include "tests/components/render_display_fixture.h"
#include "tests/platform/dxtk/image_files.h"

using namespace DirectX;
using component_test::ComponentOf;
using gpu_test::Rgba;

namespace {

using Clock = FrameTimer::Clock;
// The game clock, which the tests set by hand; the timer reads it through Now instead of the real
// clock.
Clock::time_point g_now{};
Clock::time_point Now() { return g_now; }

constexpr Rgba kMemo{250, 200, 40, 255};

class MemoTest : public component_test::RenderDisplayTest {
 protected:
  void SetUp() override {
    RenderDisplayTest::SetUp();
    // Game time moves only when the test says so.
    g_now = Clock::time_point{} + std::chrono::seconds(100);
    // Replaces the engine's timer with one driven by Now, then restarts it so game time counts
    // from the 100-second mark set just above.
    engine->GetTimer() = FrameTimer(&Now);
    engine->GetTimer().Restart();
    // Memos act only while the logic runs, so every test starts in that state.
    logic->VSetLogicState(LogicState_Running);
  }

  // A one-colour quad of half-size 0.5 with the memo's settings, hidden at build.
  std::shared_ptr<Actor> Memo(const std::string& settings) {
    const std::vector<std::uint8_t> texels(4 * 4 * 4, 0);
    std::vector<std::uint8_t> colour;
    // Sixteen RGBA texels of kMemo make a 4 by 4 image of one colour, so any sampled point of the
    // quad shows kMemo.
    for (int i = 0; i < 16; ++i) colour.insert(colour.end(), {kMemo.r, kMemo.g, kMemo.b, kMemo.a});
    const std::string image = folder.Write("memo.png", EncodeImage(ImageFileKind::Png, 4, 4, 4, colour));
    // The material's diffuse map is the image's full path, so the model finds it in the test
    // folder.
    folder.Write("memo.mtl", "newmtl memo\nKd 1 1 1\nmap_Kd " + image + "\n");
    // A unit quad from -0.5 to 0.5 in x and y at z 0, with normal +z and a texture coordinate on
    // each corner.
    const std::string model = folder.Write(
        "memo.obj", "mtllib memo.mtl\nv -0.5 -0.5 0\nv 0.5 -0.5 0\nv 0.5 0.5 0\nv -0.5 0.5 0\nvt 0 0\nvt 1 0\n"
                    "vt 1 1\nvt 0 1\nvn 0 0 1\nusemtl memo\nf 1/1/1 2/2/1 3/3/1 4/4/1\n");
    // Starts at y -40 with Active FALSE, so it stays hidden until the memo's update shows it.
    return Build(component_test::Transform(0, -40, 0) + "<MeshComponent><Obj>" + model +
                 "</Obj></MeshComponent><MeshRenderComponent><Active>FALSE</Active>"
                 "<VertexShader>data/shaders/mesh_unlit_vs.cso</VertexShader>"
                 "<PixelShader>data/shaders/mesh_unlit_ps.cso</PixelShader></MeshRenderComponent>"
                 "<MemoComponent>" + settings + "</MemoComponent>");
  }
  std::shared_ptr<Actor> Character(const std::string& name, int health) {
    // The character file gives only health. The name comes from the override element in the build
    // call, so conditional memos can find the actor by that name.
    const std::string file = folder.Write(name + ".xml", "<Actor type=\"Test\"><CharacterStatsComponent><Health>" +
                                                             std::to_string(health) +
                                                             "</Health></CharacterStatsComponent></Actor>");
    TiXmlDocument overrides;
    overrides.Parse(("<Actor name=\"" + name + "\"/>").c_str());
    return logic->VBuildActor(file, overrides.RootElement(), nullptr, 0);
  }
  // The memo's update at `seconds` of game time; whether its node is then visible.
  bool ShownAt(const std::shared_ptr<Actor>& memo, double seconds) {
    // Seconds count from the 100-second mark at which the timer was restarted, so 5.0 means five
    // seconds of game time.
    g_now = Clock::time_point{} + std::chrono::seconds(100) +
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // Advance makes the timer read the new g_now before the memo updates.
    engine->GetTimer().Advance();
    // The memo gets a zero frame time, so only the timer's game time decides whether it shows.
    ComponentOf<MemoComponent>(memo)->VUpdate(0.0f);
    return ComponentOf<MeshRenderComponent>(memo)->VGetSceneNode()->VGetNodeProperties()->IsVisible();
  }
};

TEST_F(MemoTest, AnUnconditionalMemoShowsForItsDurationFromItsStartTime) {
  struct Case {
    const char* settings;
    std::vector<std::pair<double, bool>> shown;
  };
  // Start 5 and duration 3 show the memo from 5 through 8 inclusive: 8.0 is shown and 8.05 is not.
  const Case cases[] = {
      {"<StartTime>5</StartTime><Duration>3</Duration><Distance>2</Distance>",
       {{4.9, false}, {5.0, true}, {6.5, true}, {8.0, true}, {8.05, false}, {20.0, false}}},
      // Duration 0: shown only in an update at exactly the start time.
      {"<StartTime>5</StartTime><Duration>0</Duration><Distance>2</Distance>", {{5.0, true}, {5.05, false}}},
  };
  for (const Case& c : cases) {
    const auto memo = Memo(c.settings);
    for (const auto& [seconds, shown] : c.shown) EXPECT_EQ(ShownAt(memo, seconds), shown) << c.settings << " at " << seconds;
    // Destroying each memo leaves the next case's memo as the only one in the scene.
    logic->VDestroyActor(memo->GetId());
  }
}

TEST_F(MemoTest, ConditionalMemosFollowTheirTargetsHealthAndStay) {
  const auto pers = Character("hero", 2);
  const auto win = Memo("<StartTime>1</StartTime><Distance>2</Distance><Condition>win</Condition><Target>hero</Target>");
  const auto lose = Memo("<StartTime>1</StartTime><Distance>2</Distance><Condition>lose</Condition><Target>hero</Target>");
  const auto draw = Memo("<StartTime>1</StartTime><Distance>2</Distance><Condition>draw</Condition><Target>hero</Target>");
  const auto nobody = Memo("<StartTime>1</StartTime><Distance>2</Distance><Condition>win</Condition><Target>x</Target>");
  EXPECT_FALSE(ShownAt(win, 0.5));
  // The win memo is hidden before its start time of 1. At 1.0 its condition already holds while
  // hero's health is 2, and lose does not.
  EXPECT_TRUE(ShownAt(win, 1.0));
  EXPECT_FALSE(ShownAt(lose, 1.0));
  EXPECT_FALSE(ShownAt(draw, 1.0));
  // A memo whose target names no actor does not show.
  EXPECT_FALSE(ShownAt(nobody, 1.0));

  // Health 2 minus 2 reaches 0, which meets the lose condition.
  ComponentOf<CharacterStatsComponent>(pers)->AddHealth(-2);
  EXPECT_TRUE(ShownAt(win, 30.0));  // once shown, a conditional memo stays
  EXPECT_TRUE(ShownAt(lose, 30.0));
  // Draw is met neither before nor after the health change.
  EXPECT_FALSE(ShownAt(draw, 30.0));
  EXPECT_FALSE(ShownAt(nobody, 30.0));
}

// Counts the move events sent while it listens.
struct MoveCounter {
  // Counts every event delivered, whatever its data.
  void OnMove(std::shared_ptr<IEventData>) { ++moves; }
  EventDelegate Listener() { return EventDelegate::Bind<MoveCounter, &MoveCounter::OnMove>(this); }
  int moves = 0;
};

TEST_F(MemoTest, TheMemoIsPlacedInFrontOfTheCameraAndDrawnThere) {
  const auto memo = Memo("<StartTime>0</StartTime><Duration>10</Duration><Distance>2</Distance>");
  // Its node reads the actor's transform at every pre-render: placing it sends no event.
  MoveCounter counter;
  // Listens for move-actor events before the memo is shown, to check that placing it sends none.
  ASSERT_TRUE(CurrentEventManager()->VSubscribe(counter.Listener(), EvtData_Move_Actor::sk_EventType));
  ASSERT_TRUE(ShownAt(memo, 1.0));
  EXPECT_TRUE(ShownAt(memo, 1.5));
  EXPECT_EQ(counter.moves, 0);
  CurrentEventManager()->VUnsubscribe(counter.Listener(), EvtData_Move_Actor::sk_EventType);
  const XMFLOAT3 at = ComponentOf<TransformComponent>(memo)->GetPosition();
  EXPECT_NEAR(at.x, 0.0f, 1e-5);
  EXPECT_NEAR(at.y, 0.0f, 1e-5);
  // The memo ends at (0, 0, 2), its Distance of 2 in front of the camera.
  EXPECT_NEAR(at.z, 2.0f, 1e-5);
  // Half a unit at distance 2 under 90 degrees of view spans 75 pixels each way.
  const std::vector<Rgba> pixels = Frame();
  // The quad covers 75 pixels each way around (400, 300). Point (340, 250) is 60 and 50 pixels
  // off, so it lies inside, while (400, 200) is 100 pixels off and shows the clear colour.
  EXPECT_TRUE(Near(Pixel(pixels, 400, 300), kMemo)) << Pixel(pixels, 400, 300);
  EXPECT_TRUE(Near(Pixel(pixels, 340, 250), kMemo)) << Pixel(pixels, 340, 250);
  EXPECT_EQ(Pixel(pixels, 400, 200), kClear);

  // Outside the running state, and before its start, the memo is left alone.
  logic->VSetLogicState(LogicState_LoadingGame);
  // Moved back to y -40 while the logic is loading.
  ComponentOf<TransformComponent>(memo)->SetPosition(XMFLOAT3(0, -40, 0));
  ShownAt(memo, 2.0);
  // The update at 2.0 leaves the memo where it was, because placing happens only in the running
  // state.
  EXPECT_EQ(ComponentOf<TransformComponent>(memo)->GetPosition().y, -40.0f);
}

}  // namespace

// The effect components without a display: the sky's and the smoke's readers,
// the smoke's private particle world (birth, rising, rebirth, vertices), the
// status markers' reader and imports, and registration with the factory.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/gameplay/character_stats_component.h"
#include "components/gameplay/register_gameplay_components.h"
#include "components/render/light_render_component.h"
#include "components/render/mesh_render_light_component.h"
#include "components/render/register_render_components.h"
#include "components/render/sky_render_component.h"
#include "components/render/smoke_component.h"
#include "components/render/stats_render_component.h"
#include "physics/particle.h"
#include "platform/win32/message_box.h"
#include "tests/components/gameplay_logic_fixture.h"
#include "tests/engine/fresh_content_notices.h"

namespace {

using namespace DirectX;

// Wraps the children in a root element named by the tag, parses that text and hands the root to
// the component's VReadXml. A read that returns false fails the current test, but the component is
// still returned so the caller can check which values were kept.
template <typename T>
std::unique_ptr<T> Read(const std::string& tag, const std::string& children) {
  auto component = std::make_unique<T>();
  TiXmlDocument document;
  document.Parse(("<" + tag + ">" + children + "</" + tag + ">").c_str());
  EXPECT_TRUE(component->VReadXml(document.RootElement()));
  return component;
}

class RenderReaderNoticeTest : public FreshContentNotices<> {};

// A number that is not finite or leaves nothing to draw is said once with the
// file, the element and the value, and what was kept or used instead.
TEST_F(RenderReaderNoticeTest, NumbersThatMakeNoPictureAreSaidWithTheFile) {
  // Every expected notice starts with this quoted path and a colon, the file that SaidReading
  // names as the source of its reading.
  const std::string file = "\"data/actors/a.xml\": ";
  struct Case {
    // Runs one read and returns everything it said, so each case can hold a different component
    // type.
    std::function<std::string()> read;
    std::string said;
  };
  // Each case pairs a value with the fallback it reports. 1e40 is over the largest float, so it
  // converts to infinity and counts as not finite. Two atlas sizes below 1 in one read give two
  // notices, in element order.
  const Case cases[] = {
      {[] { return SaidReading<SkyRenderComponent>("<S><SkySphereRadius>nan</SkySphereRadius></S>"); },
       file + "<SkySphereRadius> \"nan\" is not a finite number; it stays 1000\n"},
      {[] { return SaidReading<SkyRenderComponent>("<S><SkySphereSliceCount>0</SkySphereSliceCount></S>"); },
       file + "<SkySphereSliceCount> \"0\" is below 1; 1 is used\n"},
      {[] { return SaidReading<SmokeComponent>("<S><AtlasWidth>0</AtlasWidth><AtlasHeight>-3</AtlasHeight></S>"); },
       file + "<AtlasWidth> \"0\" is below 1; 1 is used\n" + file + "<AtlasHeight> \"-3\" is below 1; 1 is used\n"},
      {[] { return SaidReading<SkyRenderComponent>("<S><SkySphereRadius>far</SkySphereRadius></S>"); },
       file + "<SkySphereRadius> \"far\" is not a finite number; it stays 1000\n"},
      {[] { return SaidReading<SmokeComponent>("<S><Radius>inf</Radius></S>"); },
       file + "<Radius> \"inf\" is not a finite number; it stays 1\n"},
      {[] {
         // Only the attribute at fault is named, in the form linear="NaN"; const="1" is usable and
         // adds nothing to the text.
         return SaidReading<LightRenderComponent>("<L><Light><Attenuation const=\"1\" linear=\"NaN\"/></Light></L>");
       },
       file + "<Attenuation> linear=\"NaN\" is not a finite number; it stays 0\n"},
      {[] { return SaidReading<StatsRenderComponent>("<S><Height>-nan</Height></S>"); },
       file + "<Height> \"-nan\" is not a finite number; it stays 0\n"},
      {[] { return SaidReading<MeshRenderLightComponent>("<M><FogRange>1e40</FogRange></M>"); },
       file + "<FogRange> \"1e40\" is not a finite number; it stays 0\n"},
      // What is usable says nothing.
      {[] {
         return SaidReading<SmokeComponent>(
             "<S><AtlasWidth>4</AtlasWidth><AtlasHeight>1</AtlasHeight>"
             "<Radius>0.25</Radius></S>");
       },
       ""},
  };
  // The cases share one fixture, so the notices are cleared before each read.
  for (const Case& c : cases) {
    // A notice is said only once, so without this a notice from an earlier case could be held back
    // as already said.
    ForgetContentNotices();
    EXPECT_EQ(c.read(), c.said);
  }
}

// A light's range below 0 reaches nothing, and a spot exponent below 0 would
// brighten the cone without bound toward its rim: each is said with its value,
// and the value stays what it was.
TEST_F(RenderReaderNoticeTest, ALightShapeBelowZeroIsSaidAndKeepsTheValue) {
  const std::string file = "\"data/actors/a.xml\": ";
  struct Case {
    const char* shape;
    float range;
    float spot;
    std::string said;
  };
  // Each case gives the shape XML, the range and spot the light must hold afterwards, and the
  // exact text expected. A rejected value falls back to 0, the value the light already had.
  const Case cases[] = {
      {"<Shape range=\"-4\" spot=\"12\"/>", 0.0f, 12.0f, file + "<Shape> range=\"-4\" is below 0; it stays 0\n"},
      {"<Shape range=\"8\" spot=\"-2\"/>", 8.0f, 0.0f, file + "<Shape> spot=\"-2\" is below 0; it stays 0\n"},
      {"<Shape range=\"-1\" spot=\"-0.5\"/>", 0.0f, 0.0f,
       file + "<Shape> range=\"-1\" is below 0; it stays 0\n" + file + "<Shape> spot=\"-0.5\" is below 0; it stays 0\n"},
      // A range of 0 and a spot of 0 (no narrowing: the light fills the half-space it faces) are usable.
      {"<Shape range=\"0\" spot=\"0\"/>", 0.0f, 0.0f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    ForgetContentNotices();
    // The shape sits inside a SpotLight, the type whose cone the spot exponent narrows.
    const std::string xml = std::string("<L><Light type=\"SpotLight\">") + c.shape + "</Light></L>";
    EXPECT_EQ(SaidReading<LightRenderComponent>(xml), c.said);
    // A second read of the same XML gives the values to check, because SaidReading returns only
    // the text.
    const auto light = Read<LightRenderComponent>("L", std::string("<Light type=\"SpotLight\">") + c.shape + "</Light>");
    // An exact float comparison is right here: each value is either left at 0 or parsed from a
    // short decimal that is exact in a float.
    EXPECT_EQ(light->GetLightProperties()->m_Range, c.range);
    EXPECT_EQ(light->GetLightProperties()->m_Spot, c.spot);
  }
}

TEST(SkyRenderComponentReadTest, ReadsItsSettingsAndBoundsItsCountsToWhatASphereCanBe) {
  struct Case {
    const char* children;
    float radius;
    int slices;
    int stacks;
  };
  // Case 1 shows the defaults: radius 1000 with 30 slices and 30 stacks. 99999999999 does not fit
  // in an int, yet it still comes out as 256, so an oversized count is clamped and does not wrap.
  const Case cases[] = {
      {"", 1000.0f, 30, 30},
      {"<SkySphereRadius>250.5</SkySphereRadius><SkySphereSliceCount>12</SkySphereSliceCount>"
       "<SkySphereStackCount>8</SkySphereStackCount>",
       250.5f, 12, 8},
      // The conversion stops at the first character that is not part of the number.
      {"<SkySphereRadius>75km</SkySphereRadius><SkySphereSliceCount>9 slices</SkySphereSliceCount>", 75.0f, 9, 30},
      // Text without a number, or no text, keeps the value.
      {"<SkySphereRadius>far</SkySphereRadius><SkySphereSliceCount/>", 1000.0f, 30, 30},
      // No sphere has fewer than 1 slice and 2 stacks.
      {"<SkySphereSliceCount>0</SkySphereSliceCount><SkySphereStackCount>1</SkySphereStackCount>", 1000.0f, 1, 2},
      {"<SkySphereSliceCount>-4</SkySphereSliceCount><SkySphereStackCount>-9</SkySphereStackCount>", 1000.0f, 1, 2},
      // Nor more than 256 of either: finer spheres fill gigabytes and show nothing more.
      {"<SkySphereSliceCount>20000</SkySphereSliceCount><SkySphereStackCount>256</SkySphereStackCount>", 1000.0f, 256,
       256},
      {"<SkySphereSliceCount>1000000000</SkySphereSliceCount><SkySphereStackCount>99999999999</SkySphereStackCount>",
       1000.0f, 256, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.children);
    const auto sky = Read<SkyRenderComponent>("SkyRenderComponent", c.children);
    EXPECT_FLOAT_EQ(sky->GetRadius(), c.radius);
    EXPECT_EQ(sky->GetSliceCount(), c.slices);
    EXPECT_EQ(sky->GetStackCount(), c.stacks);
  }
  // An empty element keeps the placeholder shader and cube map names, which callers can recognise
  // as unset.
  const auto defaults = Read<SkyRenderComponent>("SkyRenderComponent", "");
  EXPECT_EQ(defaults->GetVertexShaderName(), "NoVShader");
  EXPECT_EQ(defaults->GetPixelShaderName(), "NoPShader");
  EXPECT_EQ(defaults->GetCubeMapPath(), "NoSkyCubePath");
  // The sky uses a five-element vertex layout, with TANGENT last.
  ASSERT_EQ(defaults->GetInputLayout().size(), 5u);
  EXPECT_STREQ(defaults->GetInputLayout()[4].SemanticName, "TANGENT");
  const auto named = Read<SkyRenderComponent>(
      "SkyRenderComponent", "<VertexShader>v.cso</VertexShader><PixelShader>p.cso</PixelShader><SkyCubeMap>c.dds</SkyCubeMap>");
  EXPECT_EQ(named->GetVertexShaderName(), "v.cso");
  EXPECT_EQ(named->GetPixelShaderName(), "p.cso");
  EXPECT_EQ(named->GetCubeMapPath(), "c.dds");
  // Written back, the sky is only the base's element with its colour.
  std::unique_ptr<TiXmlElement> written(named->VWriteXml());
  // The caller owns the returned element, hence the unique_ptr. The written XML carries Color but
  // none of the sky's own settings, so reading it back would return to the default cube map.
  ASSERT_NE(written, nullptr);
  EXPECT_STREQ(written->Value(), "SkyRenderComponent");
  EXPECT_NE(written->FirstChildElement("Color"), nullptr);
  EXPECT_EQ(written->FirstChildElement("SkyCubeMap"), nullptr);
}

TEST(SmokeComponentReadTest, ReadsItsSettingsAndTheVertexLayout) {
  const auto defaults = Read<SmokeComponent>("SmokeComponent", "");
  EXPECT_EQ(defaults->GetAtlasName(), "NoAtlas");
  EXPECT_EQ(defaults->GetAtlasWidth(), 1);
  EXPECT_EQ(defaults->GetAtlasHeight(), 1);
  EXPECT_FLOAT_EQ(defaults->GetParticleRadius(), 1.0f);
  EXPECT_EQ(defaults->GetVertexShaderName(), "NoVShader");
  EXPECT_EQ(defaults->GetPixelShaderName(), "NoPShader");
  EXPECT_EQ(defaults->GetGeometryShaderName(), "");
  // Smoke writes no XML at all, so it cannot be saved back.
  EXPECT_EQ(defaults->VWriteXml(), nullptr);

  // "4 wide" converts up to the first non-digit and gives 4. "x" holds no number, so the height
  // stays at 1.
  const auto read = Read<SmokeComponent>(
      "SmokeComponent",
      "<AtlasName>a.png</AtlasName><AtlasWidth>4 wide</AtlasWidth><AtlasHeight>x</AtlasHeight><Radius>0.5</Radius>"
      "<PixelShader>p</PixelShader><VertexShader>v</VertexShader><GeometryShader>g</GeometryShader>");
  EXPECT_EQ(read->GetAtlasName(), "a.png");
  EXPECT_EQ(read->GetAtlasWidth(), 4);
  EXPECT_EQ(read->GetAtlasHeight(), 1);
  EXPECT_FLOAT_EQ(read->GetParticleRadius(), 0.5f);
  EXPECT_EQ(read->GetPixelShaderName(), "p");
  EXPECT_EQ(read->GetVertexShaderName(), "v");
  EXPECT_EQ(read->GetGeometryShaderName(), "g");

  struct Element {
    const char* semantic;
    DXGI_FORMAT format;
    UINT offset;
  };
  // The offsets are packed sums. POSITION is three floats, 12 bytes from 0. SIZE is two floats at
  // 12, ending at 20. TTL is one float at 20. That makes 24 bytes per vertex.
  const Element expected[] = {{"POSITION", DXGI_FORMAT_R32G32B32_FLOAT, 0},
                              {"SIZE", DXGI_FORMAT_R32G32_FLOAT, 12},
                              {"TTL", DXGI_FORMAT_R32_FLOAT, 20}};
  const auto& layout = read->GetInputLayout();
  ASSERT_EQ(layout.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_STREQ(layout[i].SemanticName, expected[i].semantic);
    EXPECT_EQ(layout[i].SemanticIndex, 0u);
    EXPECT_EQ(layout[i].Format, expected[i].format);
    EXPECT_EQ(layout[i].AlignedByteOffset, expected[i].offset);
    EXPECT_EQ(layout[i].InputSlot, 0u);
    EXPECT_EQ(layout[i].InputSlotClass, D3D11_INPUT_PER_VERTEX_DATA);
  }
}

// A marker model that does not import is reported once per run, as a content notice is.
class StatsRenderComponentReadTest : public FreshContentNotices<> {};

TEST_F(StatsRenderComponentReadTest, ReadsItsSettingsAndTakesMissingScaleAttributesAsZero) {
  // An element with no children keeps every default, and no model file is named, so no scene is
  // imported.
  const auto defaults = Read<StatsRenderComponent>("StatsRenderComponent", "");
  EXPECT_EQ(defaults->GetStatsType(), "BasicHealth");
  EXPECT_FLOAT_EQ(defaults->GetHeight(), 0.0f);
  EXPECT_FLOAT_EQ(defaults->GetGap(), 0.0f);
  EXPECT_FLOAT_EQ(defaults->GetMaxScale(), 1.0f);
  EXPECT_EQ(defaults->GetPixelShaderName(), "NoPixelShader");
  EXPECT_EQ(defaults->GetVertexShaderName(), "NoVertexShader");
  EXPECT_FLOAT_EQ(defaults->GetFogStart(), 10.0f);
  EXPECT_FLOAT_EQ(defaults->GetFogRange(), 100.0f);
  EXPECT_FLOAT_EQ(defaults->GetFogColor().x, 1.0f);
  EXPECT_EQ(defaults->GetInputLayout().size(), 5u);
  for (auto slot : {StatsRenderComponent::Model_FullHeart, StatsRenderComponent::Model_EmptyHeart,
                    StatsRenderComponent::Model_Danger}) {
    EXPECT_EQ(defaults->GetModelScene(slot), nullptr);
  }

  std::vector<std::wstring> reports;
  // The hook records each message box's text and answers it with IDOK, so a failed import is
  // recorded without stopping the run.
  SetMessageBoxHook([&reports](const MessageBoxRecord& box) {
    reports.push_back(box.text);
    return IDOK;
  });
  // Scale gives only x, so y and z are taken as 0. Full and danger name files that do not exist.
  // Empty is left out entirely.
  const auto read = Read<StatsRenderComponent>(
      "StatsRenderComponent",
      "<StatsType>BasicDanger</StatsType><Height>1.5</Height><Gap>0.25</Gap><Scale x=\"2\"/>"
      "<FullOneHealthMeshObj>missing_full.obj</FullOneHealthMeshObj><DangerMeshObj>missing.obj</DangerMeshObj>"
      "<PixelShader>p</PixelShader><VertexShader>v</VertexShader>");
  EXPECT_EQ(read->GetStatsType(), "BasicDanger");
  EXPECT_FLOAT_EQ(read->GetHeight(), 1.5f);
  EXPECT_FLOAT_EQ(read->GetGap(), 0.25f);
  EXPECT_FLOAT_EQ(read->GetScale().x, 2.0f);
  EXPECT_FLOAT_EQ(read->GetScale().y, 0.0f);
  EXPECT_FLOAT_EQ(read->GetScale().z, 0.0f);
  // The maximum scale follows the largest component: 2 here, against 1 by default.
  EXPECT_FLOAT_EQ(read->GetMaxScale(), 2.0f);
  EXPECT_EQ(read->GetModelName(StatsRenderComponent::Model_FullHeart), "missing_full.obj");
  // A model left out of the XML has an empty name, and no import is tried, so it yields no report.
  EXPECT_EQ(read->GetModelName(StatsRenderComponent::Model_EmptyHeart), "");
  // A file that does not import leaves its scene null, and the engine's error report names it.
  EXPECT_EQ(read->GetModelScene(StatsRenderComponent::Model_Danger), nullptr);
  EXPECT_EQ(read->GetModelScene(StatsRenderComponent::Model_FullHeart), nullptr);
  // The hook is removed before the asserts, because a failed ASSERT returns early and would
  // otherwise leave it in place for later tests.
  SetMessageBoxHook(nullptr);
  // The two reports come in the order the elements are read: the full heart's file, then the
  // danger file. rfind(prefix, 0) == 0 tests that a report starts with the prefix.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].rfind(L"Error: Model \"missing_full.obj\" not imported: ", 0), 0u);
  EXPECT_EQ(reports[1].rfind(L"Error: Model \"missing.obj\" not imported: ", 0), 0u);
  EXPECT_EQ(read->VWriteXml(), nullptr);
}

// A headless engine whose logic knows the physics, render and gameplay components.
class EffectsLogic : public BaseEngineLogic {
 public:
  // The physics object is made in the constructor, so it exists before Init runs through
  // makeLogic.
  EffectsLogic() { m_physics = std::make_unique<XPhysics>(); }
  // The base factory is extended by three registrations; without them, building an actor with
  // these component names would fail.
  std::unique_ptr<ActorFactory> VMakeActorFactory() override {
    std::unique_ptr<ActorFactory> factory = BaseEngineLogic::VMakeActorFactory();
    RegisterPhysicsComponents(*factory);
    RegisterRenderComponents(*factory);
    RegisterGameplayComponents(*factory);
    return factory;
  }
};

class SmokeComponentTest : public ::testing::Test {
 protected:
  // The seed is set right after the engine starts. That makes particle lifetimes and drifts the
  // same on every run.
  void SetUp() override {
    UseHeadlessScreen();
    engine.makeLogic = [] {
      auto made = std::make_unique<EffectsLogic>();
      made->Init();
      return made;
    };
    ASSERT_TRUE(engine.Initialize(TestEngine::Params()));
    logic = engine.GetEngineLogic();
    logic->GetRandomSource()->SetSeed(7);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The directory name includes the test's name and the process id, so tests run at the same
    // time never share actor files. TearDown deletes it.
    directory = std::filesystem::temp_directory_path() /
                (std::string("ostrel_effects_") + info->name() + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
  }
  void TearDown() override { std::filesystem::remove_all(directory); }

  std::shared_ptr<Actor> Build(const std::string& components) {
    // The counter gives each built actor its own file, so a later Build never overwrites an
    // earlier actor's XML.
    const std::filesystem::path path = directory / ("actor" + std::to_string(++files) + ".xml");
    std::ofstream(path) << "<Actor type=\"Test\">" << components << "</Actor>";
    return logic->VBuildActor(path.string(), nullptr, nullptr, 0);
  }
  // The actor is placed at (1, 2, 3) with a default particle radius of 2. The actor is kept in a
  // field so tests can reach its transform.
  std::shared_ptr<SmokeComponent> Smoke(const std::string& settings = "<Radius>2</Radius>") {
    actor = Build("<TransformComponent><Position x=\"1\" y=\"2\" z=\"3\"/></TransformComponent><SmokeComponent>" +
                  settings + "</SmokeComponent>");
    EXPECT_NE(actor, nullptr);
    // A failed build has already been reported by EXPECT_NE. Returning null lets the caller's
    // ASSERT end the test.
    return actor ? GameplayLogicTest::ComponentOf<SmokeComponent>(actor) : nullptr;
  }

  TestEngine engine;
  BaseEngineLogic* logic = nullptr;
  std::shared_ptr<Actor> actor;
  std::filesystem::path directory;
  int files = 0;
};

TEST_F(SmokeComponentTest, SixteenParticlesStartAtRestJustAboveTheActorAwakeForGood) {
  const auto smoke = Smoke();
  ASSERT_NE(smoke, nullptr);
  ASSERT_EQ(smoke->GetParticles().size(), 16u);
  ASSERT_EQ(smoke->GetParticleWorld().GetParticles().size(), 16u);
  for (std::size_t i = 0; i < 16; ++i) {
    const Particle& particle = *smoke->GetParticles()[i];
    // The particle world holds pointers to the component's own particles, in the same order, not
    // copies of them.
    EXPECT_EQ(smoke->GetParticleWorld().GetParticles()[i], &particle);
    // The birth point is the actor's position plus a quarter of the radius upward: 2 + 2 × 0.25 =
    // 2.5.
    ExpectNear3(particle.GetPosition(), 1.0f, 2.0f + 2.0f * 0.25f, 3.0f);
    ExpectNear3(particle.GetVelocity(), 0, 0, 0);
    EXPECT_TRUE(particle.IsAwake());
    // A particle that can never sleep stays simulated even while it is at rest.
    EXPECT_FALSE(particle.CanSleep());
    EXPECT_FLOAT_EQ(particle.GetRemainingLifeFraction(), 1.0f);
    EXPECT_GE(particle.GetLifetime(), 0.0f);
    // Each lifetime is drawn from [0, 1) by the seeded random source.
    EXPECT_LT(particle.GetLifetime(), 1.0f);
    EXPECT_FLOAT_EQ(particle.GetMass(), 1.0f);
    EXPECT_FLOAT_EQ(particle.GetDamping(), 0.9f);
    EXPECT_FLOAT_EQ(particle.GetRadius(), 2.0f);
  }
  // The game's physics never hears of them; without a renderer there is no node to draw them.
  EXPECT_EQ(smoke->VGetSceneNode(), nullptr);
}

TEST_F(SmokeComponentTest, AParticleRisesUnderThePrivateGravityWithItsDamping) {
  const auto smoke = Smoke();
  ASSERT_NE(smoke, nullptr);
  // Lifetimes of 100 make sure no particle expires and is reborn during the two steps.
  for (const auto& particle : smoke->GetParticles()) particle->SetLifetime(100.0f);
  const float dt = 0.1f;
  smoke->VUpdate(dt);
  // The velocity gains the upward acceleration times dt, then the damping raised to dt is applied.
  // With dt 0.1 that is 1.8 × 0.1 × 0.9^0.1 ≈ 0.18 × 0.9895 ≈ 0.1781.
  const float expectedSpeed = 1.8f * dt * std::pow(0.9f, dt);
  for (const auto& particle : smoke->GetParticles()) {
    ExpectNear3(particle->GetVelocity(), 0.0f, expectedSpeed, 0.0f);
    // The position moves by the velocity before the step, which was zero.
    ExpectNear3(particle->GetPosition(), 1.0f, 2.5f, 3.0f);
  }
  smoke->VUpdate(dt);
  for (const auto& particle : smoke->GetParticles()) {
    // The second step moves the particle by the velocity from the first step: y ≈ 2.5 + 0.1781 ×
    // 0.1 ≈ 2.5178. The velocity keeps growing.
    EXPECT_NEAR(particle->GetPosition().y, 2.5f + expectedSpeed * dt, 1e-5f);
    EXPECT_GT(particle->GetVelocity().y, expectedSpeed);
  }
}

TEST_F(SmokeComponentTest, ExpiredParticlesAreRebornAtTheStartWithADriftInPositiveXAndZ) {
  const auto smoke = Smoke();
  ASSERT_NE(smoke, nullptr);
  auto transform = GameplayLogicTest::ComponentOf<TransformComponent>(actor);
  int reborn = 0;
  for (int round = 0; round < 20; ++round) {
    // The actor moves: the start point follows it.
    transform->SetPosition(XMFLOAT3(float(round), 0.0f, 0.0f));
    for (const auto& particle : smoke->GetParticles()) particle->SetLifetime(0.05f);
    smoke->VUpdate(0.1f);  // every age reaches its lifetime
    // An age of 0.1 past a lifetime of 0.05 clamps the remaining fraction at 0; it does not go
    // below it.
    for (const auto& particle : smoke->GetParticles()) ASSERT_FLOAT_EQ(particle->GetRemainingLifeFraction(), 0.0f);
    // Rebirth happens in the update that finds the life spent, not in the step that spends it.
    // That is why the second update is needed.
    smoke->VUpdate(0.0f);  // reborn; a step of no time leaves them as reborn
    for (const auto& particle : smoke->GetParticles()) {
      ExpectNear3(particle->GetPosition(), float(round), 0.5f, 0.0f);
      const XMFLOAT3 v = particle->GetVelocity();
      EXPECT_EQ(v.y, 0.0f);
      EXPECT_GE(v.x, 0.0f);
      // The drift in x and z lies in [0, 0.3), and none is given in y.
      EXPECT_LT(v.x, 0.3f);
      EXPECT_GE(v.z, 0.0f);
      EXPECT_LT(v.z, 0.3f);
      EXPECT_FLOAT_EQ(particle->GetAge(), 0.0f);
      EXPECT_LT(particle->GetLifetime(), 1.0f);
      ++reborn;
    }
  }
  // 20 rounds of 16 particles gives 320 rebirths.
  EXPECT_EQ(reborn, 20 * 16);
  // A particle whose lifetime is exactly 0 counts as having all its life left and is never reborn.
  Particle& ageless = *smoke->GetParticles()[0];
  ageless.SetLifetime(0.0f);
  ageless.SetPosition(XMFLOAT3(9.0f, 9.0f, 9.0f));
  smoke->VUpdate(0.0f);
  ExpectNear3(ageless.GetPosition(), 9.0f, 9.0f, 9.0f);
}

TEST_F(SmokeComponentTest, VerticesCarryPositionRadiusAndRemainingLife) {
  const auto smoke = Smoke("<Radius>0.75</Radius>");
  ASSERT_NE(smoke, nullptr);
  Particle& expired = *smoke->GetParticles()[3];
  // A lifetime of 0.5 followed by a 1-second step leaves particle 3 with no life. The others are
  // never stepped and keep a remaining fraction of 1.
  expired.SetLifetime(0.5f);
  expired.Integrate(1.0f);
  const std::vector<SmokeVertex> vertices = smoke->BuildVertices();
  ASSERT_EQ(vertices.size(), 16u);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    // Both sprite sides take the particle radius read from the XML, 0.75 here, not a per-particle
    // size.
    EXPECT_FLOAT_EQ(vertices[i].size.x, 0.75f);
    EXPECT_FLOAT_EQ(vertices[i].size.y, 0.75f);
    ExpectNear3(vertices[i].position, smoke->GetParticles()[i]->GetPosition().x,
                smoke->GetParticles()[i]->GetPosition().y, smoke->GetParticles()[i]->GetPosition().z);
    EXPECT_FLOAT_EQ(vertices[i].remainingLife, i == 3 ? 0.0f : 1.0f);
  }
}

TEST_F(SmokeComponentTest, WithoutATransformThereAreNoParticlesAndNoNode) {
  // The smoke has no transform to take a birth point from, so it starts no particles.
  actor = Build("<SmokeComponent/>");
  ASSERT_NE(actor, nullptr);
  const auto smoke = GameplayLogicTest::ComponentOf<SmokeComponent>(actor);
  ASSERT_NE(smoke, nullptr);
  EXPECT_TRUE(smoke->GetParticles().empty());
  EXPECT_TRUE(smoke->BuildVertices().empty());
  EXPECT_EQ(smoke->VGetSceneNode(), nullptr);
  // An update with no particles must leave the list empty and not fail.
  smoke->VUpdate(0.1f);
  EXPECT_TRUE(smoke->GetParticles().empty());
}

TEST_F(SmokeComponentTest, TheFactoryBuildsTheEffectComponentsByTheirNames) {
  // Every component is named only by its XML element, which checks the registrations made in
  // EffectsLogic.
  actor = Build("<TransformComponent/><SkyRenderComponent/><SmokeComponent/><CharacterStatsComponent/>"
                "<StatsRenderComponent/>");
  ASSERT_NE(actor, nullptr);
  EXPECT_NE(GameplayLogicTest::ComponentOf<SkyRenderComponent>(actor), nullptr);
  EXPECT_NE(GameplayLogicTest::ComponentOf<SmokeComponent>(actor), nullptr);
  const auto stats = GameplayLogicTest::ComponentOf<StatsRenderComponent>(actor);
  ASSERT_NE(stats, nullptr);
  // Without a renderer the markers build nothing, and their update has nothing to place.
  EXPECT_EQ(stats->GetRoot(), nullptr);
  // The markers' update does its work only while the logic is running, so the state is set before
  // checking that a real update still builds nothing.
  logic->VSetLogicState(LogicState_Running);
  stats->VUpdate(0.1f);
  EXPECT_EQ(stats->GetRoot(), nullptr);
}

}  // namespace

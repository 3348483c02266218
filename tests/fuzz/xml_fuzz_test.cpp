// The readers of the game's XML over mutated copies of its own files: the engine
// options, the actor files built by the game's own logic and factory, and the
// level. Every input is either read or ends in the documented fallback.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_options.h"
#include "engine/xml_file.h"
#include "events/i_event_manager.h"
#include "game/x_logic.h"
#include "platform/win32/message_box.h"
#include "tests/engine/test_engine.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

// Counts of mutated inputs for the three tests below; each test ends by checking that its tally
// tried exactly this many.
const int kOptionsInputs = fuzz::Scaled(1500);
const int kActorInputs = fuzz::Scaled(1500);
const int kLevelInputs = fuzz::Scaled(200);

// The mutator inserts one of these whole at a random offset, and only if it fits in the room left
// under its length limit; otherwise that mutation does nothing.
std::vector<std::string> XmlTokens() {
  return {"<", ">", "</", "/>", "<!--", "-->", "<![CDATA[", "]]>", "<?xml version=\"1.0\"?>", "&amp;", "&#",
          "&#x", "&#xFFFFFFFF;", "&unknown;", "\"", "'", "=", " x=\"", "-1", "0", "-0", "1e39", "-1e39", "nan",
          "inf", "99999999999", "4294967296", "0x10", "\xEF\xBB\xBF", "\xFF\xFE", "<Actor>", "</Actor>",
          "<Actors>", "<TransformComponent>", "<Obj>", "</Obj>", "data/actors/", "data/models/", "../"};
}

// The fields of two option sets are the same, bit for bit.
bool SameOptions(const EngineOptions& a, const EngineOptions& b) {
  // Compares with ==, so a NaN field would never match, not even itself; the options test asserts
  // AllFinite before it calls this.
  return a.Renderer == b.Renderer && a.RunFullSpeed == b.RunFullSpeed && a.FullScreen == b.FullScreen &&
         a.Width == b.Width && a.Height == b.Height && a.DebugUI == b.DebugUI && a.ScreenNear == b.ScreenNear &&
         a.ScreenFar == b.ScreenFar && a.Fov == b.Fov && a.AspectRatio == b.AspectRatio &&
         a.GameCameraOffsetX == b.GameCameraOffsetX && a.GameCameraOffsetY == b.GameCameraOffsetY &&
         a.GameCameraOffsetZ == b.GameCameraOffsetZ && a.GameCameraRotateX == b.GameCameraRotateX &&
         a.FogStart == b.FogStart && a.FogRange == b.FogRange && a.FogColor.x == b.FogColor.x &&
         a.FogColor.y == b.FogColor.y && a.FogColor.z == b.FogColor.z && a.FogColor.w == b.FogColor.w &&
         a.sfxVolume == b.sfxVolume && a.musicVolume == b.musicVolume;
}

// Checks the sixteen float fields and returns false at the first NaN or infinity, so tokens such
// as "nan", "inf" or "1e39" must never end up in a field as a non-finite value. Integer and bool
// fields are not checked.
bool AllFinite(const EngineOptions& o) {
  for (float value : {o.ScreenNear, o.ScreenFar, o.Fov, o.AspectRatio, o.GameCameraOffsetX, o.GameCameraOffsetY,
                      o.GameCameraOffsetZ, o.GameCameraRotateX, o.FogStart, o.FogRange, o.FogColor.x, o.FogColor.y,
                      o.FogColor.z, o.FogColor.w, o.sfxVolume, o.musicVolume}) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

// Each input overwrites the same file. XmlFile::Load only sorts the input into well-formed or not;
// EngineOptions then reads the file by itself.
TEST(EngineOptionsFuzz, EveryMutatedOptionsFileIsReadOrLeavesTheDefaults) {
  const Bytes seed = fuzz::ReadBytes(fs::path(OSTREL_CONTENT_DIR) / "EngineOptions.xml");
  ASSERT_FALSE(seed.empty());
  fuzz::ScratchFolder scratch;
  const std::string path = (scratch.Path() / "EngineOptions.xml").string();
  // Built without a path; this is the baseline that a refused file must leave unchanged.
  const EngineOptions defaults;
  Mutator mutator(fuzz::kSeed, XmlTokens());
  fuzz::Tally tally("engine options (EngineOptions::LoadFromXml)");
  for (int i = 0; i < kOptionsInputs; ++i) {
    fuzz::WriteBytes(path, mutator.Mutate(seed));
    TiXmlDocument document;
    std::string error;
    const bool wellFormed = XmlFile::Load(document, path, &error);
    const EngineOptions options(path);
    ASSERT_TRUE(AllFinite(options)) << "input " << i;
    if (wellFormed) {
      // Well-formed inputs that change no value are counted apart from those that do.
      tally.Count(SameOptions(options, defaults) ? "read, every value the default" : "read");
    } else {
      // Rule for a refused file: it has a reason, and every option keeps its default.
      ASSERT_FALSE(error.empty()) << "input " << i << " was refused without a reason";
      ASSERT_TRUE(SameOptions(options, defaults)) << "input " << i << " was refused but changed the options";
      tally.Count("refused, defaults kept");
    }
  }
  tally.Print();
  EXPECT_EQ(tally.Tried(), kOptionsInputs);
  EXPECT_GT(tally.Of("read"), 0);
  EXPECT_GT(tally.Of("refused, defaults kept"), 0);
}

// The game's own logic, which records the actors it builds so that each input's
// actors can be destroyed before the next.
class FuzzLogic : public XLogic {
 public:
  using XLogic::VBuildActor;
  // Builds through the game's logic and records the id of each actor that comes back non-null, so
  // DestroyBuilt can remove it later. A null result records nothing.
  std::shared_ptr<Actor> VBuildActor(const std::string& resource, TiXmlElement* overrides,
                                     const DirectX::XMFLOAT4X4* initialTransform, ActorId requestedId) override {
    std::shared_ptr<Actor> actor = XLogic::VBuildActor(resource, overrides, initialTransform, requestedId);
    if (actor) built.push_back(actor->GetId());
    return actor;
  }
  // Clears the list after destroying, so no id is destroyed twice by a later call.
  void DestroyBuilt() {
    for (ActorId id : built) VDestroyActor(id);
    built.clear();
  }
  std::vector<ActorId> built;
};

// A headless engine on the game's logic, run from the staged run folder so that
// the files name the models and actors as the game finds them.
class GameXmlFuzz : public ::testing::Test {
 protected:
  // Works from the run folder so the relative model and actor paths in the files resolve; TearDown
  // restores the previous folder.
  void SetUp() override {
    m_previous = fs::current_path();
    fs::current_path(OSTREL_RUN_DIR);
    UseHeadlessScreen();
    // Every logic the engine makes is a FuzzLogic, which makes the static_cast below valid.
    engine.makeLogic = [] {
      auto made = std::make_unique<FuzzLogic>();
      made->Init();
      return made;
    };
    ASSERT_TRUE(engine.Initialize(TestEngine::Params()));
    logic = static_cast<FuzzLogic*>(engine.GetEngineLogic());
    ASSERT_NE(logic, nullptr);
    // A fixed seed, so random choices inside the logic are the same in every run.
    logic->GetRandomSource()->SetSeed(1);
  }
  void TearDown() override { fs::current_path(m_previous); }

  // Delivers the queued events and destroys what the input built.
  void Settle() {
    // Destroys first and dispatches second, so any events the destruction queues are delivered now
    // and none of this input's events reach the next one.
    logic->DestroyBuilt();
    if (IEventManager* events = CurrentEventManager()) events->VDispatchQueued();
  }

  TestEngine engine;
  FuzzLogic* logic = nullptr;

 private:
  fs::path m_previous;
};

TEST_F(GameXmlFuzz, EveryMutatedActorFileBuildsAnActorOrNothing) {
  const auto files = fuzz::FilesIn(fs::path(OSTREL_CONTENT_DIR) / "data/actors", ".xml");
  ASSERT_FALSE(files.empty());
  std::vector<Bytes> seeds;
  for (const auto& file : files) seeds.push_back(fuzz::ReadBytes(file));
  fuzz::ScratchFolder scratch;
  Mutator mutator(fuzz::kSeed, XmlTokens());
  fuzz::Tally tally("actor XML (ActorFactory::CreateActorFromFile), " + std::to_string(seeds.size()) +
                    " seed files");
  for (int i = 0; i < kActorInputs; ++i) {
    // A new file name for each input, so no input reads a path an earlier one used; the file is
    // removed after Settle.
    const std::string path = (scratch.Path() / ("actor" + std::to_string(i) + ".xml")).string();
    fuzz::WriteBytes(path, mutator.Mutate(seeds[static_cast<std::size_t>(i) % seeds.size()]));
    TiXmlDocument document;
    std::string error;
    const bool wellFormed = XmlFile::Load(document, path, &error);
    // Builds from the path, not from the parsed document; that parse is used only to classify the
    // result.
    const std::shared_ptr<Actor> actor = logic->VBuildActor(path, nullptr, nullptr, 0);
    if (actor) {
      // Rule: an actor is built only from a well-formed file.
      ASSERT_TRUE(wellFormed) << "input " << i << ": an actor from a file that is not well-formed";
      tally.Count("built");
    } else if (!wellFormed) {
      ASSERT_FALSE(error.empty()) << "input " << i << " was refused without a reason";
      tally.Count("refused: not well-formed");
    } else {
      // A well-formed file that still gives no actor is split by whether it has a root element.
      tally.Count(document.RootElement() == nullptr ? "refused: no root element" : "refused: a component refused");
    }
    Settle();
    fs::remove(path);
  }
  tally.Print();
  EXPECT_EQ(tally.Tried(), kActorInputs);
  EXPECT_GT(tally.Of("built"), 0);
  EXPECT_GT(tally.Of("refused: not well-formed"), 0);
}

TEST_F(GameXmlFuzz, EveryMutatedLevelLoadsOrIsRefused) {
  const Bytes seed = fuzz::ReadBytes(fs::path(OSTREL_CONTENT_DIR) / "World.xml");
  ASSERT_FALSE(seed.empty());
  fuzz::ScratchFolder scratch;
  const std::string path = (scratch.Path() / "World.xml").string();
  Mutator mutator(fuzz::kSeed, XmlTokens());
  fuzz::Tally tally("level XML (BaseEngineLogic::VLoadLevel on the game's logic)");
  int levelErrorsShown = 0;
  // Counts only level-failure message boxes and answers each one with IDOK so no dialog blocks;
  // the hook is removed after the loop.
  SetMessageBoxHook([&](const MessageBoxRecord& record) {
    if (record.text.find(L"Failed to load the level") != std::wstring::npos) ++levelErrorsShown;
    return IDOK;
  });
  for (int i = 0; i < kLevelInputs; ++i) {
    // Snapshot taken so the check below requires exactly one message for this input.
    const int errorsBefore = levelErrorsShown;
    fuzz::WriteBytes(path, mutator.Mutate(seed));
    TiXmlDocument document;
    std::string error;
    const bool wellFormed = XmlFile::Load(document, path, &error);
    const bool loaded = logic->VLoadLevel(path.c_str());
    if (loaded) {
      ASSERT_TRUE(wellFormed) << "input " << i << ": a level from a file that is not well-formed";
      tally.Count("loaded");
    } else if (!wellFormed) {
      // Holds because the previous input's Settle emptied the list.
      ASSERT_TRUE(logic->built.empty()) << "input " << i << ": a refused level built actors";
      ASSERT_EQ(levelErrorsShown, errorsBefore + 1) << "input " << i << ": a level refused without saying why";
      tally.Count("refused: not well-formed");
    } else {
      tally.Count("refused by the logic");
    }
    // Runs for every outcome, so each input starts with no actors built by the one before.
    Settle();
  }
  SetMessageBoxHook({});
  tally.Print();
  EXPECT_EQ(tally.Tried(), kLevelInputs);
  EXPECT_GT(tally.Of("loaded"), 0);
  EXPECT_GT(tally.Of("refused: not well-formed"), 0);
}

}  // namespace

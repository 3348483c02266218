#pragma once
// A headless engine whose logic owns an XPhysics and whose actor factory knows
// the physics and gameplay components, with actor files written to a temporary
// folder of the test's own.
#include <gtest/gtest.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "actors/base_engine_logic.h"
#include "actors/transform_component.h"
#include "components/gameplay/register_gameplay_components.h"
#include "engine/lock_weak.h"
#include "physics/particle_component.h"
#include "physics/register_physics_components.h"
#include "physics/x_physics.h"
#include "tests/engine/fresh_content_notices.h"
#include "tests/engine/test_engine.h"

class GameplayTestLogic : public BaseEngineLogic {
 public:
  GameplayTestLogic() { m_physics = std::make_unique<XPhysics>(); }
  std::unique_ptr<ActorFactory> VMakeActorFactory() override {
    std::unique_ptr<ActorFactory> factory = BaseEngineLogic::VMakeActorFactory();
    RegisterPhysicsComponents(*factory);
    RegisterGameplayComponents(*factory);
    return factory;
  }
};

class GameplayLogicTest : public FreshContentNotices<> {
 protected:
  void SetUp() override {
    FreshContentNotices::SetUp();
    UseHeadlessScreen();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_directory = std::filesystem::temp_directory_path() / (std::string("ostrel_gameplay_") + info->test_suite_name() +
                                                            "_" + info->name() + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_directory);
    std::filesystem::create_directories(m_directory);

    engine.makeLogic = [] {
      auto made = std::make_unique<GameplayTestLogic>();
      made->Init();
      return made;
    };
    ASSERT_TRUE(engine.Initialize(TestEngine::Params()));
    logic = static_cast<GameplayTestLogic*>(engine.GetEngineLogic());
    ASSERT_NE(logic, nullptr);
    // The logic seeds its source from the device; tests want the same draws every run.
    logic->GetRandomSource()->SetSeed(1);
    // As the main loop does before every logic update: the game time starts counting.
    engine.GetTimer().Advance();
  }
  void TearDown() override { std::filesystem::remove_all(m_directory); }

  // An actor file holding the given component elements; answers its full path.
  std::string WriteActor(const std::string& components) {
    const std::filesystem::path path = m_directory / ("actor" + std::to_string(++m_files) + ".xml");
    std::ofstream(path, std::ios::binary) << "<Actor type=\"Test\">" << components << "</Actor>";
    return path.string();
  }

  // A level placing the given <Actors> entries; answers its full path.
  std::string WriteLevel(const std::string& entries) {
    const std::filesystem::path path = m_directory / ("level" + std::to_string(++m_files) + ".xml");
    std::ofstream(path, std::ios::binary) << "<World><Actors>" << entries << "</Actors></World>";
    return path.string();
  }

  // Builds an actor from a file, named when a name is given.
  std::shared_ptr<Actor> BuildFromFile(const std::string& file, const std::string& name = "") {
    TiXmlDocument document;
    document.Parse(name.empty() ? "<Actor/>" : ("<Actor name=\"" + name + "\"/>").c_str());
    return logic->VBuildActor(file, document.RootElement(), nullptr, 0);
  }
  std::shared_ptr<Actor> Build(const std::string& components, const std::string& name = "") {
    return BuildFromFile(WriteActor(components), name);
  }


 public:
  template <typename T>
  static std::shared_ptr<T> ComponentOf(const std::shared_ptr<Actor>& actor) {
    return LockWeak(actor->GetComponentByName<T>(T::g_Name));
  }
  static Particle* ParticleOf(const std::shared_ptr<Actor>& actor) {
    return ComponentOf<ParticleComponent>(actor)->VGetParticle();
  }
  static DirectX::XMFLOAT3 PositionOf(const std::shared_ptr<Actor>& actor) {
    return ComponentOf<TransformComponent>(actor)->GetPosition();
  }

  static std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
  }
  static std::string Transform(float x, float y, float z) {
    return "<TransformComponent><Position x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" z=\"" + Number(z) +
           "\"/></TransformComponent>";
  }


 protected:
  // Runs what the logic's process runner holds, with the logic left in a state
  // (3, loading the level) in which no physics steps.
  void RunProcesses() {
    logic->VSetLogicState(LogicState_LoadingGame);
    logic->VUpdate(engine.GetTimer().GetTotalSeconds(), 0.0f);
  }

  TestEngine engine;
  GameplayTestLogic* logic = nullptr;

 private:
  std::filesystem::path m_directory;
  int m_files = 0;
};

inline void ExpectNear3(const DirectX::XMFLOAT3& actual, float x, float y, float z, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, x, tolerance);
  EXPECT_NEAR(actual.y, y, tolerance);
  EXPECT_NEAR(actual.z, z, tolerance);
}

#pragma once
// A headless engine whose logic owns an XPhysics (or no physics) and whose
// actor factory knows the physics components, with actor files written to a
// temporary folder of the test's own.
#include <gtest/gtest.h>
#include <tinyxml.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "actors/base_engine_logic.h"
#include "engine/lock_weak.h"
#include "events/delegate.h"
#include "events/evt_data_move_actor.h"
#include "events/i_event_manager.h"
#include "physics/register_physics_components.h"
#include "physics/x_physics.h"
#include "tests/engine/fresh_content_notices.h"
#include "tests/engine/test_engine.h"

class PhysicsTestLogic : public BaseEngineLogic {
 public:
  explicit PhysicsTestLogic(bool withPhysics) {
    if (withPhysics) m_physics = std::make_unique<XPhysics>();
  }
  std::unique_ptr<ActorFactory> VMakeActorFactory() override {
    std::unique_ptr<ActorFactory> factory = BaseEngineLogic::VMakeActorFactory();
    RegisterPhysicsComponents(*factory);
    return factory;
  }
  XPhysics* GetXPhysics() { return static_cast<XPhysics*>(m_physics.get()); }
};

// Keeps every move event it is given.
struct MoveRecorder {
  void OnMove(std::shared_ptr<IEventData> event) {
    const auto& move = static_cast<const EvtData_Move_Actor&>(*event);
    moves.push_back({move.GetActorId(), move.GetMatrix()});
  }
  struct Move {
    ActorId id;
    DirectX::XMFLOAT4X4 matrix;
  };
  std::vector<Move> moves;
};

class PhysicsLogicTest : public FreshContentNotices<> {
 protected:
  void SetUp() override {
    FreshContentNotices::SetUp();
    StartEngine(true);
  }
  void TearDown() override {
    if (m_recorderSubscribed) {
      CurrentEventManager()->VUnsubscribe(MoveListener(), EvtData_Move_Actor::sk_EventType);
    }
    std::filesystem::remove_all(m_directory);
  }

  void StartEngine(bool withPhysics) {
    UseHeadlessScreen();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_directory = std::filesystem::temp_directory_path() / (std::string("ostrel_physics_") + info->test_suite_name() +
                                                            "_" + info->name() + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_directory);
    std::filesystem::create_directories(m_directory);

    engine.makeLogic = [withPhysics] {
      auto made = std::make_unique<PhysicsTestLogic>(withPhysics);
      made->Init();
      return made;
    };
    ASSERT_TRUE(engine.Initialize(TestEngine::Params()));
    logic = static_cast<PhysicsTestLogic*>(engine.GetEngineLogic());
    ASSERT_NE(logic, nullptr);
    physics = logic->GetXPhysics();
  }

  // Writes a file into the test's folder and answers its full path.
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = m_directory / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // An actor file holding the given component elements.
  std::string WriteActor(const std::string& name, const std::string& components) {
    return Write(name, "<Actor type=\"Test\">" + components + "</Actor>");
  }

  // Builds an actor from component elements, with an optional overrides element's text.
  std::shared_ptr<Actor> Build(const std::string& components, const std::string& overrides = "<Actor/>") {
    const std::string file = WriteActor("actor" + std::to_string(++m_files) + ".xml", components);
    TiXmlDocument document;
    document.Parse(overrides.c_str());
    return logic->VBuildActor(file, document.RootElement(), nullptr, 0);
  }

  template <typename T>
  std::shared_ptr<T> ComponentOf(const std::shared_ptr<Actor>& actor) {
    return LockWeak(actor->GetComponentByName<T>(T::g_Name));
  }

  void RecordMoves() {
    m_recorderSubscribed = CurrentEventManager()->VSubscribe(MoveListener(), EvtData_Move_Actor::sk_EventType);
  }
  // Delivers what the last updates queued, as the engine does at the start of a frame.
  void DeliverQueued() { CurrentEventManager()->VDispatchQueued(); }

  static std::string Transform(float x, float y, float z) {
    return "<TransformComponent><Position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" z=\"" +
           std::to_string(z) + "\"/></TransformComponent>";
  }

  TestEngine engine;
  PhysicsTestLogic* logic = nullptr;
  XPhysics* physics = nullptr;
  MoveRecorder recorder;

 private:
  EventDelegate MoveListener() { return EventDelegate::Bind<MoveRecorder, &MoveRecorder::OnMove>(&recorder); }

  std::filesystem::path m_directory;
  int m_files = 0;
  bool m_recorderSubscribed = false;
};

#pragma once
// What the render-component tests, and the gameplay tests that draw, share: a
// game logic whose factory knows the physics, render and gameplay components, a
// folder of the test's own for actor, model and image files, and helpers to
// build actors from component elements.
#include <gtest/gtest.h>
#include <tinyxml.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/base_engine_logic.h"
#include "actors/transform_component.h"
#include "components/gameplay/register_gameplay_components.h"
#include "components/render/register_render_components.h"
#include "engine/lock_weak.h"
#include "physics/register_physics_components.h"
#include "physics/x_physics.h"

namespace component_test {

class RenderTestLogic : public BaseEngineLogic {
 public:
  RenderTestLogic() { m_physics = std::make_unique<XPhysics>(); }
  std::unique_ptr<ActorFactory> VMakeActorFactory() override {
    std::unique_ptr<ActorFactory> factory = BaseEngineLogic::VMakeActorFactory();
    RegisterPhysicsComponents(*factory);
    RegisterRenderComponents(*factory);
    RegisterGameplayComponents(*factory);
    return factory;
  }
};

// A fresh folder under the system's temporary directory, removed with the object.
class TestFolder {
 public:
  TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_path = std::filesystem::temp_directory_path() /
             (std::string("ostrel_components_") + info->test_suite_name() + "_" + info->name() + "_" +
              std::to_string(::getpid()));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~TestFolder() { std::filesystem::remove_all(m_path); }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  std::string Path(const std::string& name) const { return (m_path / name).string(); }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(m_path / name, std::ios::binary) << text;
    return Path(name);
  }
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream(m_path / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return Path(name);
  }

 private:
  std::filesystem::path m_path;
};

// Parses one element from text; the document owns it.
struct ParsedElement {
  explicit ParsedElement(const std::string& text) { document.Parse(text.c_str()); }
  TiXmlElement* Get() { return document.RootElement(); }
  TiXmlDocument document;
};

inline std::string Transform(float x, float y, float z, float sx = 1.0f, float sy = 1.0f, float sz = 1.0f) {
  auto text = [](float value) { return std::to_string(value); };
  return "<TransformComponent><Position x=\"" + text(x) + "\" y=\"" + text(y) + "\" z=\"" + text(z) +
         "\"/><Scale x=\"" + text(sx) + "\" y=\"" + text(sy) + "\" z=\"" + text(sz) + "\"/></TransformComponent>";
}

// Builds an actor through the logic from an actor file holding the component elements.
inline std::shared_ptr<Actor> BuildActor(BaseEngineLogic& logic, const TestFolder& folder,
                                        const std::string& components) {
  static int files = 0;
  const std::string file =
      folder.Write("actor" + std::to_string(++files) + ".xml", "<Actor type=\"Test\">" + components + "</Actor>");
  return logic.VBuildActor(file, nullptr, nullptr, 0);
}

template <typename T>
std::shared_ptr<T> ComponentOf(const std::shared_ptr<Actor>& actor) {
  return LockWeak(actor->GetComponentByName<T>(T::g_Name));
}

}  // namespace component_test

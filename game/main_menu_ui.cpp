/*
 * Drives the main menu through timed processes: the intro and "Play" are each a chain of steps
 * whose callbacks fade named actors, toggle the menu flag and ask the logic to change state.
 * Actors are looked up by name on each call, so a step whose actor is gone does nothing to it.
 * Each fade keeps the z it first found in a member, so later calls of that fade interpolate from a
 * fixed start and not from where the previous call left the actor.
 */
#include "game/main_menu_ui.h"

#include <imgui.h>

#include <memory>

#include "actors/base_engine_logic.h"
#include "actors/transform_component.h"
#include "components/render/mesh_render_component.h"
#include "engine/engine.h"
#include "engine/i_renderer.h"
#include "engine/lock_weak.h"
#include "events/evt_data_move_actor.h"
#include "events/evt_data_request_destroy_actor.h"
#include "events/i_event_manager.h"
#include "processes/delay_process.h"
#include "processes/exec_process.h"
#include "processes/process_runner.h"

using namespace DirectX;

namespace {

constexpr const char* kLogo = "logo";
constexpr const char* kLoading = "loading";

// Empty when there is no engine, no logic or no actor of that name.
std::shared_ptr<Actor> FindActor(const std::string& name) {
  BaseEngineLogic* logic = g_engine != nullptr ? g_engine->GetEngineLogic() : nullptr;
  return logic != nullptr ? LockWeak(logic->VGetActorByName(name)) : nullptr;
}

std::shared_ptr<MeshRenderComponent> MeshOf(const Actor& actor) {
  return LockWeak(actor.GetComponentByName<MeshRenderComponent>(MeshRenderComponent::g_Name));
}

void SetClearColor(float r, float g, float b, float a) {
  if (g_engine != nullptr && g_engine->GetRenderer() != nullptr) g_engine->GetRenderer()->VSetClearColor(r, g, b, a);
}

}  // namespace

MainMenuUI::MainMenuUI(ProcessRunner* runner) : m_runner(runner) { StartIntro(runner); }

void MainMenuUI::StartIntro(ProcessRunner* runner) {
  if (runner == nullptr) return;
  // Hiding "loading" at the start keeps it out of the intro; the fade in "Play" raises its alpha
  // again.
  runner->Attach(std::make_shared<ExecProcess>([this] { return HideLoading(); }));
  // FadeLogo is called on each update with progress rising over kIntroSeconds; the menu appears
  // only through the child, after the fade ends.
  auto fade = std::make_shared<DelayProcess>(kIntroSeconds, [this](float delta, float elapsed, float progress) {
    return FadeLogo(delta, elapsed, progress);
  });
  fade->AppendChild(std::make_shared<ExecProcess>([this] { return ShowMenu(); }));
  runner->Attach(fade);
}

HRESULT MainMenuUI::VRender(double totalSeconds, float elapsedSeconds) {
  // While hidden no window is built, so neither button can be clicked.
  if (!m_showMenu) return S_OK;
  ImGui::Begin("Main Menu", nullptr, 0);
  if (ImGui::Button("Play", ImVec2(0, 0))) Play();
  if (ImGui::Button("Quit", ImVec2(0, 0))) Quit();
  ImGui::End();
  return S_OK;
}

void MainMenuUI::Play() {
  BaseEngineLogic* logic = g_engine != nullptr ? g_engine->GetEngineLogic() : nullptr;
  if (logic == nullptr) return;
  // StartPlay comes before the loading fade because the fade is its child; the level request is a
  // separate process and does not wait for the fade.
  auto start = std::make_shared<ExecProcess>([this] { return StartPlay(); });
  start->AppendChild(std::make_shared<DelayProcess>(
      kLoadingFadeSeconds,
      [this](float delta, float elapsed, float progress) { return FadeLoading(delta, elapsed, progress); }));
  logic->StartProcess(start);
  logic->StartProcess(std::make_shared<ExecProcess>([this] { return RequestLevel(); }));
}

void MainMenuUI::Quit() {
  if (g_engine != nullptr) g_engine->RequestQuit();
}

bool MainMenuUI::HideLoading() {
  if (const std::shared_ptr<Actor> loading = FindActor(kLoading)) {
    if (auto mesh = MeshOf(*loading)) mesh->SetAlpha(0.0f);
  }
  return true;
}

bool MainMenuUI::FadeLogo(float deltaSeconds, float elapsedSeconds, float progress) {
  Fade(kLogo, kLogoZ, progress, m_logoStartZ, true);
  return true;
}

bool MainMenuUI::ShowMenu() {
  m_showMenu = true;
  return true;
}

bool MainMenuUI::StartPlay() {
  m_showMenu = false;
  const std::shared_ptr<Actor> logo = FindActor(kLogo);
  IEventManager* events = CurrentEventManager();
  // The logo is destroyed only when both it and an event manager exist.
  if (logo && events != nullptr) events->VDispatchNow(std::make_shared<EvtData_Request_Destroy_Actor>(logo->GetId()));
  SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  return true;
}

bool MainMenuUI::FadeLoading(float deltaSeconds, float elapsedSeconds, float progress) {
  Fade(kLoading, kLoadingZ, progress, m_loadingStartZ, false);
  return true;
}

bool MainMenuUI::RequestLevel() {
  if (BaseEngineLogic* logic = g_engine != nullptr ? g_engine->GetEngineLogic() : nullptr) {
    logic->VSetLogicState(LogicState_LoadingGame);
  }
  return true;
}

void MainMenuUI::Fade(const std::string& actorName, float targetZ, float progress, std::optional<float>& startZ,
                      bool background) {
  const std::shared_ptr<Actor> actor = FindActor(actorName);
  if (!actor) return;
  const std::shared_ptr<TransformComponent> transform =
      LockWeak(actor->GetComponentByName<TransformComponent>(TransformComponent::g_Name));
  if (!transform) return;

  XMFLOAT4X4 matrix = *transform->GetTransform();
  // Set on the first call only. With start z 5, target 1 and progress 0.5, z becomes 5 + (1 - 5) *
  // 0.5 = 3.
  if (!startZ) startZ = matrix._43;
  matrix._43 = *startZ + (targetZ - *startZ) * progress;
  transform->SetTransform(matrix);
  if (auto mesh = MeshOf(*actor)) mesh->SetAlpha(progress);
  // Only the logo fade greys the clear colour, from black at progress 0 to white at 1.
  if (background) SetClearColor(progress, progress, progress, 1.0f);
  if (IEventManager* events = CurrentEventManager()) {
    // The move event carries the new matrix, so listeners see the same pose the transform now
    // holds.
    events->VDispatchNow(std::make_shared<EvtData_Move_Actor>(actor->GetId(), matrix));
  }
}

#include "game/x_logic.h"

#include <array>

#include "actors/actor.h"
#include "components/gameplay/character_stats_component.h"
#include "components/gameplay/drop_component.h"
#include "components/gameplay/enemy_component.h"
#include "components/gameplay/gameplay_lookup.h"
#include "components/gameplay/spawn_relation_component.h"
#include "engine/engine.h"
#include "engine/lock_weak.h"
#include "engine/music_file.h"
#include "events/delegate.h"
#include "events/evt_data_end_thrust.h"
#include "events/evt_data_environment_loaded.h"
#include "events/evt_data_move_actor.h"
#include "events/evt_data_request_destroy_actor.h"
#include "events/evt_data_request_start_game.h"
#include "events/evt_data_sphere_particle_contact.h"
#include "events/evt_data_start_thrust.h"
#include "events/i_event_manager.h"
#include "game/game_components.h"
#include "game/x_human_view.h"
#include "nodes/camera_node.h"
#include "physics/physics_component.h"
#include "physics/x_physics.h"
#include "processes/delay_process.h"
#include "processes/exec_process.h"

using namespace DirectX;

namespace {

constexpr const char* kWorldLevel = "World.xml";
constexpr const char* kMenuViewName = "MainMenu";
constexpr const char* kLevelViewName = "Level";
constexpr const char* kLoadingActor = "loading";
constexpr const char* kCharacter = "pers";
constexpr const char* kMusic = "data/sound/Velor-Astra-Fenn.mp3";

template <auto Method>
EventDelegate Listener(XLogic* logic) {
  return EventDelegate::Bind<XLogic, Method>(logic);
}

struct Subscription {
  EventDelegate listener;
  EventTypeId type;
};

std::array<Subscription, 6> Subscriptions(XLogic* logic) {
  return {{
      {Listener<&BaseEngineLogic::OnMoveActor>(logic), EvtData_Move_Actor::sk_EventType},
      {Listener<&XLogic::OnRequestStartGame>(logic), EvtData_Request_Start_Game::sk_EventType},
      {Listener<&XLogic::OnEnvironmentLoaded>(logic), EvtData_Environment_Loaded::sk_EventType},
      {Listener<&XLogic::OnStartThrust>(logic), EvtData_StartThrust::sk_EventType},
      {Listener<&XLogic::OnEndThrust>(logic), EvtData_EndThrust::sk_EventType},
      {Listener<&XLogic::OnSphereParticleContact>(logic), EvtData_Sphere_Particle_Contact::sk_EventType},
  }};
}

template <typename Event>
std::shared_ptr<PhysicsComponent> PhysicsOf(BaseEngineLogic& logic, const IEventData& event) {
  const auto& thrust = static_cast<const Event&>(event);
  const std::shared_ptr<Actor> actor = LockWeak(logic.VFindActor(thrust.GetActorId()));
  if (!actor) return {};
  return LockWeak(actor->GetComponentByName<PhysicsComponent>(PhysicsComponent::g_Name));
}

// Places the camera of `view` at (x, y, z), looking along +z.
void PlaceCamera(HumanView& view, float x, float y, float z) {
  const std::shared_ptr<CameraNode> camera = view.VGetCamera();
  if (!camera) return;
  camera->VSetNodeTransform(XMMatrixTranslation(x, y, z), XMMatrixIdentity(), true);
}

// One actor of a sphere contact with the components the rules read.
struct ContactSide {
  std::shared_ptr<Actor> actor;
  std::shared_ptr<EnemyComponent> enemy;
  std::shared_ptr<CharacterStatsComponent> stats;
  std::shared_ptr<DropComponent> drop;

  static ContactSide Of(std::shared_ptr<Actor> actor) {
    ContactSide side;
    side.actor = std::move(actor);
    side.enemy = gameplay::ComponentOf<EnemyComponent>(side.actor);
    side.stats = gameplay::ComponentOf<CharacterStatsComponent>(side.actor);
    side.drop = gameplay::ComponentOf<DropComponent>(side.actor);
    return side;
  }
};

// Sends the enemy or drop back to a spawn point; an actor without a spawn relation stays.
void Respawn(const ContactSide& side) {
  if (const auto relation = gameplay::ComponentOf<SpawnRelationComponent>(side.actor)) relation->Respawn();
}

// An enemy touching something that is no enemy: "pers" holding drops loses one,
// and the enemy's own target loses one health while it has any; either way the
// enemy goes back to a spawn point. A target without statistics only sends it back.
void ApplyEnemyRule(const ContactSide& enemy, const ContactSide& other) {
  if (!enemy.enemy || other.enemy) return;
  const std::string& name = other.actor->GetName();
  if (name == kCharacter && other.stats && other.stats->GetDrops() > 0) {
    Respawn(enemy);
    other.stats->AddDrops(-1);
  }
  if (name == enemy.enemy->GetEnemyTarget()) {
    Respawn(enemy);
    if (other.stats && other.stats->GetHealth() > 0) other.stats->AddHealth(-1);
  }
}

// A drop touching "pers" goes back to a spawn point and "pers" gains it.
void ApplyDropRule(const ContactSide& drop, const ContactSide& other) {
  if (!drop.drop || other.drop || other.actor->GetName() != kCharacter) return;
  Respawn(drop);
  if (other.stats) other.stats->AddDrops(1);
}

}  // namespace

XLogic::XLogic() {
  m_physics = std::make_unique<XPhysics>();
  m_physics->VPrepare();
  RegisterEvents();
}

XLogic::~XLogic() { UnregisterEvents(); }

void XLogic::RegisterEvents() {
  IEventManager* events = CurrentEventManager();
  if (events == nullptr) return;
  for (const Subscription& subscription : Subscriptions(this)) events->VSubscribe(subscription.listener, subscription.type);
}

void XLogic::UnregisterEvents() {
  IEventManager* events = CurrentEventManager();
  if (events == nullptr) return;
  for (const Subscription& subscription : Subscriptions(this)) {
    events->VUnsubscribe(subscription.listener, subscription.type);
  }
}

std::unique_ptr<ActorFactory> XLogic::VMakeActorFactory() {
  std::unique_ptr<ActorFactory> factory = BaseEngineLogic::VMakeActorFactory();
  RegisterGameComponents(*factory);
  return factory;
}

void XLogic::VSetLogicState(int state) {
  BaseEngineLogic::VSetLogicState(state);
  if (state == LogicState_MainMenu) {
    // The menu's level has just loaded, inside the update that entered the menu,
    // and its intro is first seen in this update's frame, whose first draw is slow
    // too. On a slow machine both would be the next update's step, one step that
    // finishes the whole fade.
    if (g_engine != nullptr) g_engine->HoldTimerUntilPresented();
    return;
  }
  if (state != LogicState_LoadingGame) return;

  auto head = std::make_shared<ExecProcess>([this] { return DeactivateMenuScene(); });
  auto delay = std::make_shared<DelayProcess>(kLoadingDelaySeconds, [this](float delta, float elapsed, float progress) {
    return NoOpDelayStep(delta, elapsed, progress);
  });
  auto createView = std::make_shared<ExecProcess>([this] { return CreateLevelView(); });
  head->AppendChild(delay);
  delay->AppendChild(createView);
  createView->AppendChild(std::make_shared<ExecProcess>([this] { return StartLevel(); }));
  StartProcess(head);
}

void XLogic::VMoveActor(ActorId id, FXMMATRIX transform) { BaseEngineLogic::VMoveActor(id, transform); }

void XLogic::VMoveActor(ActorId id, const XMFLOAT4X4& transform) { VMoveActor(id, XMLoadFloat4x4(&transform)); }

IEnginePhysics* XLogic::VGetPhysics() { return m_physics.get(); }

void XLogic::VAttachView(std::shared_ptr<IEngineView> view, ActorId actorId) {
  BaseEngineLogic::VAttachView(std::move(view), actorId);
}

bool XLogic::VOnLevelLoaded(TiXmlElement* root) { return true; }

void XLogic::OnEnvironmentLoaded(std::shared_ptr<IEventData> event) {
  VSetLogicState(LogicState_Running);
  auto head = std::make_shared<ExecProcess>([this] { return DestroyLoadingActor(); });
  head->AppendChild(std::make_shared<ExecProcess>([this] { return SwitchToLevelView(); }));
  StartProcess(head);
}

void XLogic::OnSphereParticleContact(std::shared_ptr<IEventData> event) {
  const auto& contact = static_cast<const EvtData_Sphere_Particle_Contact&>(*event);
  // Either actor may have been destroyed between the physics step and this
  // queued event's delivery: then the contact is over.
  const ContactSide a = ContactSide::Of(LockWeak(VFindActor(contact.GetActor1Id())));
  const ContactSide b = ContactSide::Of(LockWeak(VFindActor(contact.GetActor2Id())));
  if (!a.actor || !b.actor) return;
  ApplyEnemyRule(a, b);
  ApplyEnemyRule(b, a);
  ApplyDropRule(a, b);
  ApplyDropRule(b, a);
}

void XLogic::OnStartThrust(std::shared_ptr<IEventData> event) {
  if (auto physics = PhysicsOf<EvtData_StartThrust>(*this, *event)) {
    physics->SetAcceleration(static_cast<const EvtData_StartThrust&>(*event).GetThrust());
  }
}

void XLogic::OnEndThrust(std::shared_ptr<IEventData> event) {
  if (auto physics = PhysicsOf<EvtData_EndThrust>(*this, *event)) physics->ClearAcceleration();
}

void XLogic::OnStartSteer(std::shared_ptr<IEventData> event) {
  if (auto physics = PhysicsOf<EvtData_StartThrust>(*this, *event)) {
    physics->SetAngularAcceleration(static_cast<const EvtData_StartThrust&>(*event).GetThrust());
  }
}

void XLogic::OnEndSteer(std::shared_ptr<IEventData> event) {
  if (auto physics = PhysicsOf<EvtData_StartThrust>(*this, *event)) physics->ClearAngularAcceleration();
}

bool XLogic::DeactivateMenuScene() {
  if (const std::shared_ptr<HumanView> view = g_engine->FindHumanView()) view->VSetSceneActive(false);
  return true;
}

bool XLogic::CreateLevelView() {
  auto view = std::make_shared<XHumanView>(g_engine->GetRenderer());
  // A level that cannot be read still gets its view: the run goes on with what was built.
  VLoadLevelForView(kWorldLevel, view);
  view->VSetRenderEnabled(false);
  VAttachView(view, 0);
  return true;
}

bool XLogic::StartLevel() {
  g_engine->GetTimer().Restart();
  if (IEventManager* events = CurrentEventManager()) {
    events->VDispatchNow(std::make_shared<EvtData_Environment_Loaded>());
  }
  // Without the file or an audio device the game runs silently; the level is the
  // only place with music, so what keeps it silent is said here, once.
  MusicFile::Play(kMusic);
  return true;
}

bool XLogic::DestroyLoadingActor() {
  const std::shared_ptr<Actor> loading = LockWeak(VGetActorByName(kLoadingActor));
  IEventManager* events = CurrentEventManager();
  if (loading && events != nullptr) {
    events->VDispatchNow(std::make_shared<EvtData_Request_Destroy_Actor>(loading->GetId()));
  }
  return true;
}

bool XLogic::SwitchToLevelView() {
  // Held here so that the menu view, detached below, goes only when this step returns.
  const std::shared_ptr<HumanView> menu = g_engine->FindHumanViewByName(kMenuViewName);
  const std::shared_ptr<HumanView> level = g_engine->FindHumanViewByName(kLevelViewName);
  if (menu) menu->VSetRenderEnabled(false);
  if (level) level->VSetRenderEnabled(true);
  if (menu) VDetachView(menu);
  if (level) PlaceCamera(*level, 0.0f, 1.0f, -3.0f);

  auto pan = std::make_shared<DelayProcess>(kPanSeconds, [this](float delta, float elapsed, float progress) {
    return PanLevelCamera(delta, elapsed, progress);
  });
  pan->AppendChild(std::make_shared<ExecProcess>([this] { return QuitGame(); }));
  StartProcess(pan);
  return true;
}

bool XLogic::PanLevelCamera(float deltaSeconds, float elapsedSeconds, float progress) {
  if (const std::shared_ptr<HumanView> view = g_engine->FindHumanView()) {
    PlaceCamera(*view, elapsedSeconds * kPanSpeed, 1.0f, -2.0f);
  }
  return true;
}

bool XLogic::QuitGame() {
  g_engine->RequestQuit();
  return true;
}

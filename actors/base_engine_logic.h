#pragma once
// The game-independent half of the game logic: owns the actors and indexes them
// by id, name and component type; owns the views, a process runner, the actor
// factory, the physics facade and a random source; loads level files; keeps the
// logic state; and once per frame runs processes, the state's work, physics,
// views and actors, in that order.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "actors/actor.h"
#include "actors/actor_factory.h"
#include "actors/random_source.h"
#include "engine/i_engine_logic.h"
#include "engine/i_engine_view.h"
#include "events/i_event_data.h"
#include "events/id_types.h"
#include "platform/math/directx_math.h"
#include "processes/process.h"
#include "processes/process_runner.h"

class IEnginePhysics;
class TiXmlDocument;
class TiXmlElement;

// 1 starting, 2 main menu (entering it loads the start level), 3 loading the
// game, 4 running (the physics steps and gameplay components act).
enum LogicState : int {
  LogicState_Starting = 1,
  LogicState_MainMenu = 2,
  LogicState_LoadingGame = 3,
  LogicState_Running = 4,
};

class BaseEngineLogic : public IEngineLogic {
 public:
  using ActorIdSet = std::unordered_set<ActorId>;

  // The longest step the physics takes in one frame; longer frames are cut to it.
  static constexpr float kMaxPhysicsStep = 0.016f;
  // The most actors a level file places: the game's levels place a few dozen,
  // and every actor costs memory and loading time, so 100,000 of them would
  // hold the loading screen with gigabytes. Those past the bound are left
  // out, said once on standard error.
  static constexpr int kMaxLevelActors = 256;

  BaseEngineLogic();
  ~BaseEngineLogic() override;
  BaseEngineLogic(const BaseEngineLogic&) = delete;
  BaseEngineLogic& operator=(const BaseEngineLogic&) = delete;

  virtual std::weak_ptr<Actor> VFindActor(ActorId id);
  // Empty when the factory builds nothing or when the requested id is taken.
  // A requested id of 0 asks the factory for a fresh one.
  virtual std::shared_ptr<Actor> VBuildActor(const std::string& resource, TiXmlElement* overrides,
                                             const DirectX::XMFLOAT4X4* initialTransform, ActorId requestedId);
  virtual std::shared_ptr<Actor> VBuildActor(const std::string& resource, TiXmlElement* overrides,
                                             DirectX::FXMMATRIX initialTransform, ActorId requestedId);
  // Triggers EvtData_Destroy_Actor first, while the actor can still be found.
  virtual void VDestroyActor(ActorId id);
  // Builds the level's actors and tells every human view; false without a root element.
  bool VLoadLevel(const char* file) override;
  void VUpdate(float totalSeconds, float elapsedSeconds) override;
  virtual void VSetLogicState(int state);
  virtual void VMoveActor(ActorId id, DirectX::FXMMATRIX transform) {}
  virtual void VMoveActor(ActorId id, const DirectX::XMFLOAT4X4& transform) {}
  virtual IEnginePhysics* VGetPhysics();

  // The view's id is the number of views before it.
  void VAttachView(std::shared_ptr<IEngineView> view, ActorId actorId) override;
  // Removes every entry of the view; the view is not told.
  virtual void VDetachView(std::shared_ptr<IEngineView> view);
  virtual std::weak_ptr<Actor> VGetActorByName(const std::string& name);
  // The ids indexed under the component type (ids of destroyed actors may
  // remain); empty for a type no actor ever had.
  virtual const ActorIdSet& VGetActorsWithComponent(ComponentTypeId id);
  // Stays true once any actor had the component type.
  virtual bool VHasActorsWithComponent(ComponentTypeId id);
  // Leaves the name and component indexes as they were.
  virtual void VApplyActorOverrides(ActorId id, TiXmlElement* overrides);
  // Builds the level's actors and tells only `view`, listed or not.
  virtual bool VLoadLevelForView(const char* file, std::shared_ptr<IEngineView> view);
  virtual std::unique_ptr<ActorFactory> VMakeActorFactory();
  virtual bool VOnLevelLoaded(TiXmlElement* root);

  const EngineViewList& VGetViews() const override { return m_views; }
  BaseEngineLogic* VAsBaseEngineLogic() override { return this; }

  // Makes the actor factory and listens for destroy requests. No actor can be built before.
  bool Init();
  void StartProcess(std::shared_ptr<Process> process);
  int GetState() const { return m_state; }
  RandomSource* GetRandomSource() { return &m_randomSource; }
  // The actor as XML text; empty when there is no such actor.
  std::string GetActorXml(ActorId id);
  ActorId GetNewActorId() { return static_cast<ActorId>(++m_lastActorId); }
  float GetLifetime() const { return m_lifetime; }

  void OnRequestDestroyActor(std::shared_ptr<IEventData> event);
  void OnMoveActor(std::shared_ptr<IEventData> event);
  void OnRequestNewActor(std::shared_ptr<IEventData> event);

 protected:
  // Filled by the game's logic when it is made; stepped from state 4 on. The
  // destructor releases it after the actors and before the factory.
  std::unique_ptr<IEnginePhysics> m_physics;
  // For the game's logic: level views attached and level environments loaded.
  int m_levelViewsAttached = 0;
  int m_environmentsLoaded = 0;

 private:
  // The level's root element, or null when the file has none.
  static TiXmlElement* LoadLevelDocument(TiXmlDocument& document, const char* file);
  void BuildLevelActors(TiXmlElement* root);
  // Says when the level's entry gives its actor a name an earlier actor has.
  void SayNameTaken(const Actor& actor, const TiXmlElement* entry);
  void IndexActor(const std::shared_ptr<Actor>& actor);

  float m_lifetime = 0.0f;
  EngineViewList m_views;
  std::unique_ptr<ProcessRunner> m_processRunner;
  std::unique_ptr<ActorFactory> m_actorFactory;
  RandomSource m_randomSource;
  std::unordered_map<ActorId, std::shared_ptr<Actor>> m_actors;
  std::unordered_map<ComponentTypeId, ActorIdSet> m_actorsByComponent;
  std::unordered_map<std::string, std::shared_ptr<Actor>> m_actorsByName;
  int m_lastActorId = 0;
  int m_state = LogicState_Starting;
  bool m_destroyListenerSubscribed = false;
};

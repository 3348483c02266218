#pragma once
// The game's logic: the base logic with the physics facade, the state changes
// that carry the player from the main menu into the level (the loading chain,
// the environment chain), the music, the 30-second camera pan over the level
// and the timed end of the run, and the game's event rules.
#include <memory>

#include "actors/base_engine_logic.h"

class IEventData;
class TiXmlElement;

class XLogic : public BaseEngineLogic {
 public:
  static constexpr float kLoadingDelaySeconds = 2.0f;
  static constexpr float kPanSeconds = 30.0f;
  static constexpr float kPanSpeed = 0.125f;

  // Makes the physics facade (which subscribes its own listeners first), then subscribes the game's.
  XLogic();
  ~XLogic() override;

  void VSetLogicState(int state) override;
  void VMoveActor(ActorId id, DirectX::FXMMATRIX transform) override;
  void VMoveActor(ActorId id, const DirectX::XMFLOAT4X4& transform) override;
  IEnginePhysics* VGetPhysics() override;
  void VAttachView(std::shared_ptr<IEngineView> view, ActorId actorId) override;
  bool VOnLevelLoaded(TiXmlElement* root) override;
  // Every component type a level file may name.
  std::unique_ptr<ActorFactory> VMakeActorFactory() override;

  void RegisterEvents();
  void UnregisterEvents();

  void OnEnvironmentLoaded(std::shared_ptr<IEventData> event);
  void OnSphereParticleContact(std::shared_ptr<IEventData> event);
  void OnStartThrust(std::shared_ptr<IEventData> event);
  void OnEndThrust(std::shared_ptr<IEventData> event);
  void OnStartSteer(std::shared_ptr<IEventData> event);
  void OnEndSteer(std::shared_ptr<IEventData> event);
  void OnRequestStartGame(std::shared_ptr<IEventData> event) {}
  void OnEventIgnored(std::shared_ptr<IEventData> event) {}

  // The steps of the chains, each run once by a process of the logic's runner.
  bool DeactivateMenuScene();
  bool NoOpDelayStep(float deltaSeconds, float elapsedSeconds, float progress) { return true; }
  bool CreateLevelView();
  bool StartLevel();
  bool DestroyLoadingActor();
  bool SwitchToLevelView();
  bool PanLevelCamera(float deltaSeconds, float elapsedSeconds, float progress);
  bool QuitGame();
};

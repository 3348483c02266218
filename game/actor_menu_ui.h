#pragma once
// The level's debug window, "Actor Menu": the camera and fog settings of the
// engine options edited live, and one actor, chosen by its id, inspected and
// edited: its transform, its light and its particle's physical values.
#include <functional>
#include <string>

#include "game/base_ui.h"
#include "platform/math/directx_math.h"

class Actor;
class LightRenderComponent;
class Particle;
class ProcessRunner;

class ActorMenuUI : public BaseUI {
 public:
  explicit ActorMenuUI(ProcessRunner* runner);

  HRESULT VRestore() override { return S_OK; }
  HRESULT VRender(double totalSeconds, float elapsedSeconds) override;
  int VGetDrawOrder() const override { return 1; }
  void VSetDrawOrder(int drawOrder) override {}
  LRESULT VHandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override { return 0; }

  // Loads the actor's name, transform and light into the edit buffers; the
  // scale, rotation and particle buffers are loaded only by a change of id.
  void LoadActorEditBuffers();
  // The edit buffers from the actor `m_actorId`, as a change of "Actor ID" does.
  void ReloadActorEditBuffers();

  // What each widget does when the player changed it, apart from the widget.
  void OnFarChanged(float value);
  void OnNearChanged(float value);
  void OnFovChanged(float degrees);
  void OnTransformRow4Changed();
  void OnScaleChanged();
  void OnYawPitchRollChanged();
  void OnRangeChanged();
  void OnSpotChanged();
  void OnDampingChanged();
  void OnRadiusChanged();
  void OnMassChanged();
  // Runs `change` on the actor's light, or particle, when it still has one.
  void WithLight(const std::function<void(LightRenderComponent&)>& change);
  void WithParticle(const std::function<void(Particle&)>& change);

  // The edit state, for whoever drives the window without the UI library.
  int m_actorId = 0;
  std::string m_actorName;
  bool m_shown = true;
  bool m_hasTransform = false;
  bool m_hasLight = false;
  bool m_hasParticle = false;
  DirectX::XMFLOAT4X4 m_transformEdit;
  DirectX::XMFLOAT3 m_scaleEdit{1.0f, 1.0f, 1.0f};
  DirectX::XMFLOAT3 m_yawPitchRollEdit{0.0f, 0.0f, 0.0f};
  DirectX::XMFLOAT4 m_ambientEdit{0.0f, 0.0f, 0.0f, 1.0f};
  DirectX::XMFLOAT4 m_diffuseEdit{0.0f, 0.0f, 0.0f, 1.0f};
  DirectX::XMFLOAT4 m_specularEdit{0.0f, 0.0f, 0.0f, 1.0f};
  float m_attenuationEdit[3] = {0.0f, 0.0f, 0.0f};
  float m_rangeEdit = 0.0f;
  float m_spotEdit = 0.0f;
  float m_dampingEdit = 1.0f;
  float m_radiusEdit = 1.0f;
  float m_massEdit = 1.0f;

 private:
  void DrawCamera();
  void DrawFog();
  void DrawActors();
  void LoadTransformAndLight(const Actor& actor);

  ProcessRunner* m_runner;
  float m_cameraEdit[7] = {};
  float m_fogEdit[2] = {};
  float m_fogColorEdit[4] = {};
};

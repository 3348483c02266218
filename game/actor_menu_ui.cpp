/*
 * Draws the "Actor Menu" window and pushes its edits straight into the engine. The camera and fog
 * sliders reload from the engine options every frame, so the options stay the source of truth and
 * the edit arrays are only scratch for the widgets. The actor section finds actor m_actorId
 * through the game logic and fills its edit buffers when the id changes. On each widget change a
 * handler looks the actor up again before writing, so a vanished actor or component turns the
 * write into a no-op. The m_has... flags choose which widget groups appear.
 */
#include "game/actor_menu_ui.h"

#include <imgui.h>

#include <functional>
#include <memory>

#include "actors/actor.h"
#include "actors/base_engine_logic.h"
#include "actors/transform_component.h"
#include "components/render/light_render_component.h"
#include "engine/engine.h"
#include "engine/lock_weak.h"
#include "nodes/camera_node.h"
#include "nodes/human_view.h"
#include "physics/particle_component.h"

using namespace DirectX;

namespace {

constexpr float kDegreesPerRadian = 57.295776f;
constexpr const char* kFormat = "%.3f";

// Ids of zero or below, or a missing engine or logic, give an empty pointer without asking the
// logic; the constructor relies on this, since m_actorId starts at 0.
std::shared_ptr<Actor> FindActor(int id) {
  BaseEngineLogic* logic = g_engine != nullptr ? g_engine->GetEngineLogic() : nullptr;
  if (logic == nullptr || id <= 0) return nullptr;
  return LockWeak(logic->VFindActor(static_cast<ActorId>(id)));
}

// Looks the component up by its class's name on each call; an empty pointer means the actor has
// none.
template <typename Component>
std::shared_ptr<Component> ComponentOf(const Actor& actor) {
  return LockWeak(actor.GetComponentByName<Component>(Component::g_Name));
}

std::shared_ptr<HumanView> FirstHumanView() { return g_engine != nullptr ? g_engine->FindHumanView() : nullptr; }

// The frustum of the first human view's camera changed: that view restores its
// elements, which makes the camera rebuild its projection.
template <typename Change>
void ChangeFrustum(Change change) {
  // Without a view nothing changes; without a camera the view is still restored even though no
  // frustum was touched.
  const std::shared_ptr<HumanView> view = FirstHumanView();
  if (!view) return;
  if (const std::shared_ptr<CameraNode> camera = view->VGetCamera()) change(camera->GetFrustum());
  view->VRestore();
}

// Row `row` as four contiguous floats, the layout SliderFloat4 edits in place; row index 3 holds
// the translation _41.._44.
float* Row(XMFLOAT4X4& matrix, int row) { return &matrix.m[row][0]; }

}  // namespace

// With m_actorId at 0 the load finds no actor, so every m_has... flag stays false and no actor
// widgets are drawn until an id is entered.
ActorMenuUI::ActorMenuUI(ProcessRunner* runner) : m_runner(runner) {
  XMStoreFloat4x4(&m_transformEdit, XMMatrixIdentity());
  LoadActorEditBuffers();
}

// A missing actor resets all three flags and the matrix but leaves m_actorName as it was.
void ActorMenuUI::LoadActorEditBuffers() {
  const std::shared_ptr<Actor> actor = FindActor(m_actorId);
  if (!actor) {
    m_hasTransform = false;
    m_hasLight = false;
    m_hasParticle = false;
    XMStoreFloat4x4(&m_transformEdit, XMMatrixIdentity());
    return;
  }
  LoadTransformAndLight(*actor);
}

// Shared by both loaders; a missing component resets its buffers to neutral values (identity
// matrix, opaque black, zero attenuation, range and spot), so nothing from an earlier actor
// remains.
void ActorMenuUI::LoadTransformAndLight(const Actor& actor) {
  m_actorName = actor.GetName();
  if (const auto transform = ComponentOf<TransformComponent>(actor)) {
    m_hasTransform = true;
    m_transformEdit = *transform->GetTransform();
  } else {
    m_hasTransform = false;
    XMStoreFloat4x4(&m_transformEdit, XMMatrixIdentity());
  }
  if (const auto light = ComponentOf<LightRenderComponent>(actor)) {
    const LightProperties& properties = *light->GetLightProperties();
    m_hasLight = true;
    m_ambientEdit = properties.m_Ambient;
    m_diffuseEdit = properties.m_Diffuse;
    m_specularEdit = properties.m_Specular;
    m_attenuationEdit[0] = properties.m_Attenuation.x;
    m_attenuationEdit[1] = properties.m_Attenuation.y;
    m_attenuationEdit[2] = properties.m_Attenuation.z;
    m_rangeEdit = properties.m_Range;
    m_spotEdit = properties.m_Spot;
  } else {
    m_hasLight = false;
    m_ambientEdit = m_diffuseEdit = m_specularEdit = XMFLOAT4(0.0f, 0.0f, 0.0f, 1.0f);
    m_attenuationEdit[0] = m_attenuationEdit[1] = m_attenuationEdit[2] = 0.0f;
    m_rangeEdit = 0.0f;
    m_spotEdit = 0.0f;
  }
}

// Loads everything LoadActorEditBuffers does plus rotation, scale and particle values; DrawActors
// calls it when the Actor ID field changes. A missing actor resets only the transform here.
void ActorMenuUI::ReloadActorEditBuffers() {
  const std::shared_ptr<Actor> actor = FindActor(m_actorId);
  if (!actor) {
    m_hasTransform = false;
    XMStoreFloat4x4(&m_transformEdit, XMMatrixIdentity());
    return;
  }
  LoadTransformAndLight(*actor);
  if (const auto transform = ComponentOf<TransformComponent>(*actor)) {
    // The transform reports radians while the slider and SetYawPitchRollDegrees work in degrees: a
    // yaw of 0.5 radians shows as about 28.6.
    const XMFLOAT3 radians = transform->GetYawPitchRoll();
    m_yawPitchRollEdit = XMFLOAT3(radians.x * kDegreesPerRadian, radians.y * kDegreesPerRadian,
                                  radians.z * kDegreesPerRadian);
    m_scaleEdit = transform->GetScale();
  } else {
    m_yawPitchRollEdit = XMFLOAT3(0.0f, 0.0f, 0.0f);
    m_scaleEdit = XMFLOAT3(1.0f, 1.0f, 1.0f);
  }
  if (const auto particle = ComponentOf<ParticleComponent>(*actor)) {
    m_hasParticle = true;
    const Particle* values = particle->VGetParticle();
    m_dampingEdit = values->GetDamping();
    m_radiusEdit = values->GetRadius();
    m_massEdit = values->GetMass();
  } else {
    m_hasParticle = false;
    // Without a particle the three values become 1 and the particle widgets are hidden.
    m_dampingEdit = m_radiusEdit = m_massEdit = 1.0f;
  }
}

HRESULT ActorMenuUI::VRender(double totalSeconds, float elapsedSeconds) {
  if (!m_shown) return S_OK;
  ImGui::Begin("Actor Menu", nullptr, 0);
  // Each section is drawn only while its header is expanded, so its handlers can fire only then.
  if (ImGui::CollapsingHeader("Camera", 0)) DrawCamera();
  if (ImGui::CollapsingHeader("Fog", 0)) DrawFog();
  if (ImGui::CollapsingHeader("Actors", 0)) DrawActors();
  ImGui::End();
  return S_OK;
}

void ActorMenuUI::DrawCamera() {
  if (g_engine == nullptr) return;
  EngineOptions& options = g_engine->GetOptions();
  // Reloaded from the options every frame, so a change made elsewhere shows here on the next
  // frame.
  m_cameraEdit[0] = options.ScreenFar;
  // Far, near and fov also reach the camera's frustum through their handlers; the offsets and
  // rotation below are only written to the options.
  if (ImGui::SliderFloat("Far", &m_cameraEdit[0], 1.0f, 100.0f, kFormat, 0)) OnFarChanged(m_cameraEdit[0]);
  m_cameraEdit[1] = options.ScreenNear;
  if (ImGui::SliderFloat("Near", &m_cameraEdit[1], 0.1f, 1.0f, kFormat, 0)) OnNearChanged(m_cameraEdit[1]);
  m_cameraEdit[2] = options.Fov;
  if (ImGui::SliderFloat("Fov", &m_cameraEdit[2], 18.0f, 120.0f, kFormat, 0)) OnFovChanged(m_cameraEdit[2]);
  m_cameraEdit[3] = options.GameCameraOffsetX;
  if (ImGui::SliderFloat("Offset X", &m_cameraEdit[3], -3.0f, 3.0f, kFormat, 0)) {
    options.GameCameraOffsetX = m_cameraEdit[3];
  }
  m_cameraEdit[4] = options.GameCameraOffsetY;
  if (ImGui::SliderFloat("Offset Y", &m_cameraEdit[4], -3.0f, 3.0f, kFormat, 0)) {
    options.GameCameraOffsetY = m_cameraEdit[4];
  }
  m_cameraEdit[5] = options.GameCameraOffsetZ;
  if (ImGui::SliderFloat("Offset Z", &m_cameraEdit[5], -3.0f, 3.0f, kFormat, 0)) {
    options.GameCameraOffsetZ = m_cameraEdit[5];
  }
  m_cameraEdit[6] = options.GameCameraRotateX;
  if (ImGui::SliderFloat("Rotate X", &m_cameraEdit[6], -90.0f, 90.0f, kFormat, 0)) {
    options.GameCameraRotateX = m_cameraEdit[6];
  }
}

void ActorMenuUI::DrawFog() {
  if (g_engine == nullptr) return;
  EngineOptions& options = g_engine->GetOptions();
  // Fog follows the camera pattern: the options are copied into scratch and written back only when
  // the widget reports a change, the colour as a whole XMFLOAT4.
  m_fogEdit[0] = options.FogStart;
  if (ImGui::SliderFloat("Fog Start At", &m_fogEdit[0], 0.1f, 10.0f, kFormat, 0)) options.FogStart = m_fogEdit[0];
  m_fogEdit[1] = options.FogRange;
  if (ImGui::SliderFloat("Fog Range To", &m_fogEdit[1], 0.5f, 30.0f, kFormat, 0)) options.FogRange = m_fogEdit[1];
  m_fogColorEdit[0] = options.FogColor.x;
  m_fogColorEdit[1] = options.FogColor.y;
  m_fogColorEdit[2] = options.FogColor.z;
  m_fogColorEdit[3] = options.FogColor.w;
  if (ImGui::ColorEdit4("Fog Color", m_fogColorEdit, 0)) {
    options.FogColor = XMFLOAT4(m_fogColorEdit[0], m_fogColorEdit[1], m_fogColorEdit[2], m_fogColorEdit[3]);
  }
}

void ActorMenuUI::DrawActors() {
  ImGui::TextUnformatted(m_actorName.c_str());
  // InputInt steps by 1, or 100 with the fast step; a change reloads all buffers and ends the
  // section for this frame, so the new actor's widgets appear on the next frame.
  if (ImGui::InputInt("Actor ID", &m_actorId, 1, 100, 0)) {
    ReloadActorEditBuffers();
    return;
  }
  const std::shared_ptr<Actor> actor = FindActor(m_actorId);
  if (!actor) return;
  // The matrix buffer is refreshed from the component every frame, so the sliders follow the live
  // transform; only a change of row 4 sends the buffer back.
  if (const auto transform = ComponentOf<TransformComponent>(*actor)) m_transformEdit = *transform->GetTransform();

  if (m_hasTransform) {
    ImGui::SliderFloat4("Transform row 1", Row(m_transformEdit, 0), -8.0f, 8.0f, kFormat, 0);
    ImGui::SliderFloat4("Transform row 2", Row(m_transformEdit, 1), -8.0f, 8.0f, kFormat, 0);
    ImGui::SliderFloat4("Transform row 3", Row(m_transformEdit, 2), -8.0f, 8.0f, kFormat, 0);
    // Rows 1 to 3 are edited in the buffer only; the write happens when row 4 changes, sending the
    // whole matrix, or just the translation when the actor has a particle.
    if (ImGui::SliderFloat4("Transform row 4", Row(m_transformEdit, 3), -8.0f, 8.0f, kFormat, 0)) {
      OnTransformRow4Changed();
    }
    if (ImGui::SliderFloat3("Scale", &m_scaleEdit.x, 0.0f, 3.0f, kFormat, 0)) OnScaleChanged();
    if (ImGui::SliderFloat3("Yaw Pith Roll", &m_yawPitchRollEdit.x, -180.0f, 180.0f, kFormat, 0)) {
      OnYawPitchRollChanged();
    }
  }
  if (m_hasLight) {
    if (ImGui::ColorEdit4("Ambient", &m_ambientEdit.x, 0)) {
      WithLight([this](LightRenderComponent& light) {
        light.SetAmbient(m_ambientEdit.x, m_ambientEdit.y, m_ambientEdit.z, m_ambientEdit.w);
      });
    }
    if (ImGui::ColorEdit4("Diffuse", &m_diffuseEdit.x, 0)) {
      WithLight([this](LightRenderComponent& light) {
        light.SetDiffuse(m_diffuseEdit.x, m_diffuseEdit.y, m_diffuseEdit.z, m_diffuseEdit.w);
      });
    }
    if (ImGui::ColorEdit4("Specular", &m_specularEdit.x, 0)) {
      WithLight([this](LightRenderComponent& light) {
        light.SetSpecular(m_specularEdit.x, m_specularEdit.y, m_specularEdit.z, m_specularEdit.w);
      });
    }
    // |= rather than || keeps all three sliders drawn every frame; any change sends all three
    // terms in one SetAttenuation call.
    bool attenuation = ImGui::SliderFloat("Const", &m_attenuationEdit[0], 0.0f, 5.0f, kFormat, 0);
    attenuation |= ImGui::SliderFloat("Linear", &m_attenuationEdit[1], 0.0f, 5.0f, kFormat, 0);
    attenuation |= ImGui::SliderFloat("Exp", &m_attenuationEdit[2], 0.0f, 5.0f, kFormat, 0);
    if (attenuation) {
      WithLight([this](LightRenderComponent& light) {
        light.SetAttenuation(m_attenuationEdit[0], m_attenuationEdit[1], m_attenuationEdit[2]);
      });
    }
    if (ImGui::SliderFloat("Range", &m_rangeEdit, 0.0f, 5.0f, kFormat, 0)) OnRangeChanged();
    if (ImGui::SliderFloat("Spot", &m_spotEdit, 0.0f, 5.0f, kFormat, 0)) OnSpotChanged();
  }
  // Particle values are loaded only on an id change, so unlike the transform they do not follow
  // changes made elsewhere.
  if (m_hasParticle) {
    if (ImGui::SliderFloat("Damping", &m_dampingEdit, 0.0f, 1.0f, kFormat, 0)) OnDampingChanged();
    if (ImGui::SliderFloat("Radius", &m_radiusEdit, 0.0f, 1.0f, kFormat, 0)) OnRadiusChanged();
    if (ImGui::SliderFloat("Mass", &m_massEdit, 0.0f, 1000.0f, kFormat, 0)) OnMassChanged();
  }
}

// The options keep the value for the slider's next frame and the frustum gets it now; near and fov
// follow the same two steps.
void ActorMenuUI::OnFarChanged(float value) {
  if (g_engine != nullptr) g_engine->GetOptions().ScreenFar = value;
  ChangeFrustum([value](Frustum& frustum) { frustum.SetFar(value); });
}

void ActorMenuUI::OnNearChanged(float value) {
  if (g_engine != nullptr) g_engine->GetOptions().ScreenNear = value;
  ChangeFrustum([value](Frustum& frustum) { frustum.SetNear(value); });
}

void ActorMenuUI::OnFovChanged(float degrees) {
  if (g_engine != nullptr) g_engine->GetOptions().Fov = degrees;
  // The options and slider hold degrees, the frustum radians: 90 becomes about 1.571.
  ChangeFrustum([degrees](Frustum& frustum) { frustum.SetFov(XMConvertToRadians(degrees)); });
}

// A particle takes precedence: only row 4's translation (_41, _42, _43) is given to it and the
// transform component is not written; without a particle the whole edited matrix, rows 1 to 3
// included, replaces the transform.
void ActorMenuUI::OnTransformRow4Changed() {
  const std::shared_ptr<Actor> actor = FindActor(m_actorId);
  if (!actor) return;
  if (const auto particle = ComponentOf<ParticleComponent>(*actor)) {
    m_hasParticle = true;
    m_hasTransform = true;
    particle->VGetParticle()->SetPosition(m_transformEdit._41, m_transformEdit._42, m_transformEdit._43);
  } else if (const auto transform = ComponentOf<TransformComponent>(*actor)) {
    m_hasTransform = true;
    transform->SetTransform(m_transformEdit);
  }
}

void ActorMenuUI::OnScaleChanged() {
  const std::shared_ptr<Actor> actor = FindActor(m_actorId);
  if (!actor) return;
  if (const auto transform = ComponentOf<TransformComponent>(*actor)) {
    m_hasTransform = true;
    transform->SetScale(m_scaleEdit);
  }
}

void ActorMenuUI::OnYawPitchRollChanged() {
  const std::shared_ptr<Actor> actor = FindActor(m_actorId);
  if (!actor) return;
  if (const auto transform = ComponentOf<TransformComponent>(*actor)) {
    m_hasTransform = true;
    transform->SetYawPitchRollDegrees(m_yawPitchRollEdit);
  }
}

// Range, spot, damping, radius and mass each send their one buffer through WithLight or
// WithParticle.
void ActorMenuUI::OnRangeChanged() {
  WithLight([this](LightRenderComponent& light) { light.SetRange(m_rangeEdit); });
}

void ActorMenuUI::OnSpotChanged() {
  WithLight([this](LightRenderComponent& light) { light.SetSpot(m_spotEdit); });
}

void ActorMenuUI::OnDampingChanged() {
  WithParticle([this](Particle& particle) { particle.SetDamping(m_dampingEdit); });
}

void ActorMenuUI::OnRadiusChanged() {
  WithParticle([this](Particle& particle) { particle.SetRadius(m_radiusEdit); });
}

void ActorMenuUI::OnMassChanged() {
  WithParticle([this](Particle& particle) { particle.SetMass(m_massEdit); });
}

// Looks the actor and light up again on every call rather than keeping a pointer, so a removed
// actor or light gets no write; a found light sets m_hasLight.
void ActorMenuUI::WithLight(const std::function<void(LightRenderComponent&)>& change) {
  const std::shared_ptr<Actor> actor = FindActor(m_actorId);
  if (!actor) return;
  const auto light = ComponentOf<LightRenderComponent>(*actor);
  if (!light) return;
  m_hasLight = true;
  change(*light);
}

// As WithLight, but the callback receives the body returned by VGetParticle, not the component.
void ActorMenuUI::WithParticle(const std::function<void(Particle&)>& change) {
  const std::shared_ptr<Actor> actor = FindActor(m_actorId);
  if (!actor) return;
  const auto particle = ComponentOf<ParticleComponent>(*actor);
  if (!particle) return;
  m_hasParticle = true;
  change(*particle->VGetParticle());
}

#include "components/gameplay/memo_component.h"

#include <tinyxml.h>

#include "actors/render_component_interface.h"
#include "actors/transform_component.h"
#include "components/gameplay/character_stats_component.h"
#include "components/gameplay/gameplay_lookup.h"
#include "components/gameplay/gameplay_xml.h"
#include "engine/content_xml.h"
#include "engine/engine.h"
#include "nodes/camera_node.h"
#include "nodes/human_view.h"
#include "nodes/scene_node.h"

using namespace DirectX;

const std::string MemoComponent::g_Name = "MemoComponent";
const std::vector<std::string> MemoComponent::g_SettingElements = {"StartTime", "Duration", "Distance", "Condition",
                                                                   "Target"};

namespace {

constexpr int kUnknown = -1;

// The memo shows the node of its actor's mesh render component. It finds that
// component by name and sees it through the render interface, because the
// gameplay components are built beneath the render components.
const char kShownComponentName[] = "MeshRenderComponent";

std::shared_ptr<RenderComponentInterface> ShownComponentOf(const std::shared_ptr<Actor>& actor) {
  if (!actor) return {};
  static const ComponentTypeId kShownComponentId = ActorComponent::ComponentIdFromName(kShownComponentName);
  return LockWeak(actor->GetComponentById<RenderComponentInterface>(kShownComponentId));
}

}  // namespace

bool MemoComponent::VReadXml(TiXmlElement* element) {
  content_xml::ReadChildFloat(element, "StartTime", m_startTime);
  content_xml::ReadChildFloat(element, "Duration", m_duration);
  content_xml::ReadChildFloat(element, "Distance", m_distance);
  if (element->FirstChildElement("Condition") != nullptr) {
    m_hasCondition = true;
    gameplay_xml::ReadText(element, "Condition", m_condition);
  }
  if (gameplay_xml::ReadText(element, "Target", m_target)) m_targetWhere = content_xml::Where(element);
  return true;
}

void MemoComponent::VAfterLevelBuilt(BaseEngineLogic& logic) {
  // Without a condition the target is never asked about.
  if (!m_hasCondition) return;
  gameplay::SayUnmatchedName(logic, *this,
                             {m_targetWhere, "Target", m_target,
                              "kept: the memo's condition is not met until an actor of that name is built", nullptr});
}

void MemoComponent::VUpdate(float elapsedSeconds) {
  float now = 0.0f;
  if (!gameplay::IsLevelRunning() || !gameplay::GameSeconds(now) || now < m_startTime) return;
  // Without a transform or a camera there is nowhere to show the memo.
  if (!PlaceInFrontOfCamera()) return;

  const auto mesh = ShownComponentOf(GetOwner());
  if (!mesh) return;
  const std::shared_ptr<SceneNode> node = mesh->VGetSceneNode();
  if (!node) return;

  if (!m_hasCondition) {
    node->SetVisible(true);
    if (now > m_startTime + m_duration) node->SetVisible(false);
    return;
  }
  // Once shown, a conditional memo stays: only showing is ever decided here.
  if (ConditionHolds() == 1) node->SetVisible(true);
}

int MemoComponent::ConditionHolds() const {
  const auto target = gameplay::FindActorByName(m_target);
  const auto stats = gameplay::ComponentOf<CharacterStatsComponent>(target);
  if (!stats) return kUnknown;
  const int health = stats->GetHealth();
  if (m_condition == "win") return health > 0 ? 1 : 0;
  if (m_condition == "lose") return health <= 0 ? 1 : 0;
  return 0;
}

bool MemoComponent::PlaceInFrontOfCamera() {
  const auto transform = gameplay::ComponentOf<TransformComponent>(GetOwner());
  if (!transform || g_engine == nullptr) return false;
  const std::shared_ptr<HumanView> view = g_engine->FindHumanView();
  const std::shared_ptr<CameraNode> camera = view ? view->VGetCamera() : nullptr;
  if (!camera) return false;

  const XMVECTOR position = XMVectorSetW(camera->GetPositionVector(), 0.0f);
  const XMVECTOR up = XMVectorSetW(camera->GetUpVector(), 0.0f);
  const XMVECTOR forward = XMVectorSetW(camera->GetDirectionVector(), 0.0f);
  const XMVECTOR right = XMVector3Cross(up, forward);
  const XMMATRIX rotation(right, up, forward, XMVectorSet(0.0f, 0.0f, 0.0f, 1.0f));
  const XMFLOAT3 scale = transform->GetScale();
  const XMMATRIX scaling = XMMatrixScaling(scale.x, scale.y, scale.z);
  const XMMATRIX translation = XMMatrixTranslationFromVector(XMVectorAdd(position, XMVectorScale(forward, m_distance)));
  // Set as a whole matrix: the transform's own scale stays what the actor file gave.
  const XMMATRIX placed = XMMatrixMultiply(XMMatrixMultiply(rotation, scaling), translation);
  // No move event: the memo's node is not fixed, so every pre-render reads this transform.
  transform->SetTransformMatrix(placed);
  return true;
}

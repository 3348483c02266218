#include "components/gameplay/orientation_relation_component.h"

#include <tinyxml.h>

#include "actors/base_engine_logic.h"
#include "actors/random_source.h"
#include "actors/transform_component.h"
#include "components/gameplay/enemy_component.h"
#include "components/gameplay/gameplay_lookup.h"
#include "components/gameplay/gameplay_xml.h"
#include "engine/content_xml.h"
#include "physics/particle_component.h"

using namespace DirectX;

const std::string OrientationRelationComponent::g_Name = "OrientationRelationComponent";
const std::vector<std::string> OrientationRelationComponent::g_SettingElements = {"RelateTo", "AtSpeed"};

namespace {

// Below this squared length a cross product of unit vectors is taken as
// parallel input: the heading it would give has lost its direction.
constexpr float kDegenerateLengthSq = 1.0e-8f;

float LengthSq(FXMVECTOR v) { return XMVectorGetX(XMVector3LengthSq(v)); }

// at := heading x up, right := up x at; false when the heading lies along up.
bool AxesFromRight(FXMVECTOR up, FXMVECTOR heading, XMVECTOR& at, XMVECTOR& right) {
  const XMVECTOR candidate = XMVector3Cross(XMVector3Normalize(heading), up);
  if (LengthSq(candidate) < kDegenerateLengthSq) return false;
  at = candidate;
  right = XMVector3Cross(up, at);
  return true;
}

}  // namespace

bool OrientationRelationComponent::VReadXml(TiXmlElement* element) {
  if (gameplay_xml::ReadText(element, "RelateTo", m_relateTo)) m_relateToWhere = content_xml::Where(element);
  content_xml::ReadChildFloat(element, "AtSpeed", m_atSpeed);
  return true;
}

void OrientationRelationComponent::VAfterLevelBuilt(BaseEngineLogic& logic) {
  gameplay::SayUnmatchedName(
      logic, *this,
      {m_relateToWhere, "RelateTo", m_relateTo, "kept: the actor keeps its axes until an actor of that name is built",
       "kept: from its own centre the actor finds no way up, and keeps its axes"});
}

std::weak_ptr<Actor> OrientationRelationComponent::VGetRelatedActor() const {
  BaseEngineLogic* logic = gameplay::CurrentLogic();
  if (logic == nullptr) return {};
  return logic->VGetActorByName(m_relateTo);
}

void OrientationRelationComponent::VUpdate(float elapsedSeconds) {
  const std::shared_ptr<Actor> owner = GetOwner();
  const auto ownTransform = gameplay::ComponentOf<TransformComponent>(owner);
  if (!ownTransform) return;
  const auto relatedTransform = gameplay::ComponentOf<TransformComponent>(LockWeak(VGetRelatedActor()));
  if (!relatedTransform) return;

  const XMVECTOR offset = XMVectorSubtract(ownTransform->GetPositionVector(), relatedTransform->GetPositionVector());
  // On the related actor's centre there is no way up: the last up stays, so
  // the actor keeps its frame instead of collapsing to a point.
  const XMVECTOR up = LengthSq(offset) > 0.0f ? XMVector3Normalize(offset) : VGetUpVector();

  XMVECTOR at;
  XMVECTOR right;
  if (m_firstUpdate) {
    RandomSource* random = gameplay::CurrentLogic()->GetRandomSource();
    const float u1 = random->NextFloat();
    const float u2 = random->NextFloat();
    const float u3 = random->NextFloat();
    const XMVECTOR r = XMVector3Normalize(XMVectorSet(2.0f * u1 - 1.0f, 2.0f * u2 - 1.0f, 2.0f * u3 - 1.0f, 0.0f));
    // Not normalised: the next update's normalisation of right restores unit length.
    right = XMVector3Cross(up, r);
    at = XMVector3Cross(right, up);
    // A draw along up gives no heading; keep the one the component has.
    if (LengthSq(right) < kDegenerateLengthSq) CarryHeading(up, at, right);
    StoreAxes(at, up, right);
    RewriteTransform(*ownTransform);
    m_firstUpdate = false;
    return;
  }

  CarryHeading(up, at, right);

  const auto particleComponent = gameplay::ComponentOf<ParticleComponent>(owner);
  if (particleComponent && gameplay::ComponentOf<EnemyComponent>(owner)) {
    const Particle& particle = *particleComponent->VGetParticle();
    const XMVECTOR displacement = XMVectorScale(particle.GetVelocityXM(), elapsedSeconds);
    const float a = XMVectorGetX(XMVector3Dot(at, displacement));
    const float s = XMVectorGetX(XMVector3Dot(right, displacement));
    const XMVECTOR tangential = XMVectorAdd(XMVectorScale(at, a), XMVectorScale(right, s));
    if (particle.IsAwake() && XMVectorGetX(XMVector3Length(tangential)) > kTurnThreshold) {
      // at ends up against the direction of travel: the sprite faces its past.
      right = XMVector3Cross(XMVector3Normalize(tangential), up);
      at = XMVector3Cross(right, up);
    }
  }
  StoreAxes(at, up, right);
  RewriteTransform(*ownTransform);
}

void OrientationRelationComponent::CarryHeading(FXMVECTOR up, XMVECTOR& at, XMVECTOR& right) const {
  if (AxesFromRight(up, VGetRightVector(), at, right)) return;
  // The old right lies along the new up (a jump of a quarter turn round the
  // centre): the old at still lies across it and carries the heading.
  if (AxesFromRight(up, XMVector3Cross(up, XMVector3Normalize(VGetAtVector())), at, right)) return;
  // No usable heading left: any direction across up will do.
  if (AxesFromRight(up, XMVector3Cross(up, XMVectorSet(0.0f, 0.0f, 1.0f, 0.0f)), at, right)) return;
  AxesFromRight(up, XMVector3Cross(up, XMVectorSet(1.0f, 0.0f, 0.0f, 0.0f)), at, right);
}

void OrientationRelationComponent::StoreAxes(FXMVECTOR at, FXMVECTOR up, FXMVECTOR right) {
  XMStoreFloat4(&m_at, at);
  XMStoreFloat4(&m_up, up);
  XMStoreFloat4(&m_right, right);
}

XMMATRIX OrientationRelationComponent::VGetMatrix() const {
  return XMMATRIX(m_right.x, m_right.y, m_right.z, 0.0f, m_up.x, m_up.y, m_up.z, 0.0f, m_at.x, m_at.y, m_at.z, 0.0f,
                  0.0f, 0.0f, 0.0f, 1.0f);
}

XMFLOAT4X4 OrientationRelationComponent::VGetFloat4x4() const {
  XMFLOAT4X4 matrix;
  XMStoreFloat4x4(&matrix, VGetMatrix());
  return matrix;
}

void OrientationRelationComponent::RewriteTransform(TransformComponent& transform) const {
  const XMFLOAT3 scale = transform.GetScale();
  const XMFLOAT3 position = transform.GetPosition();
  const XMMATRIX matrix =
      XMMatrixMultiply(XMMatrixMultiply(VGetMatrix(), XMMatrixScaling(scale.x, scale.y, scale.z)),
                       XMMatrixTranslation(position.x, position.y, position.z));
  // The scale member stays: it is read again in the next frame.
  transform.SetTransformMatrix(matrix);
}

void OrientationRelationComponent::VRotateAroundUp(float degrees) {
  const float angle = XMConvertToRadians(degrees);
  XMStoreFloat4(&m_right, XMVector3Transform(VGetRightVector(), XMMatrixRotationAxis(VGetUpVector(), angle)));
  XMStoreFloat4(&m_at, XMVector3Transform(VGetAtVector(), XMMatrixRotationAxis(VGetUpVector(), angle)));
}

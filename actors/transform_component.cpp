/*
 * Keeps an actor's world matrix and the scale it was last built with, and reads and writes them as
 * XML. The reader and the angle setters, like the XMFLOAT3 SetScale, go through Rebuild, which
 * builds the matrix from a position, angles in radians and a scale. The getters read the position
 * from the fourth row and work the angles back out of the upper rows, so angles are never stored.
 * m_scale is a separate field: the reader and the XMFLOAT3 SetScale update both it and the matrix,
 * while the whole-matrix setters and the other SetScale overloads change only one of the two.
 * Nothing here writes the forward, up and right fields, so they keep their defaults.
 */
#include "actors/transform_component.h"

#include <tinyxml.h>

#include <cmath>
#include <optional>

#include "engine/content_xml.h"

using namespace DirectX;

const std::string TransformComponent::g_Name = "TransformComponent";
const std::vector<std::string> TransformComponent::g_SettingElements = {"Position", "YawPitchRoll", "Scale"};

namespace {

// The single-precision values nearest pi/180 and 180/pi.
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.295776f;

// A scale of 0 or below along an axis flattens the actor or turns it inside
// out, and one that is not finite leaves no picture: either way the actor is
// seen no more, so that axis keeps the scale of 1. An absent axis is said, and
// keeps the scale of 1 too.
float VisibleScale(const TiXmlElement* element, const char* name) {
  // Attribute gives null for an absent attribute, and that null later picks which of the two
  // notices is given.
  const char* text = element->Attribute(name);
  const std::optional<float> scale = content_xml::LeadingFloat(text);
  // Example: x="2.5" keeps 2.5, while x="0" or x="-3" falls through to the notice and yields 1.
  if (scale && std::isfinite(*scale) && *scale > 0.0f) return *scale;
  const std::string what = text != nullptr
                               ? content_xml::AttributeLabel(element, name) + " is not a finite number above 0"
                               : "<Scale> has no " + std::string(name);
  content_xml::Notice(element, what, "1 is used so that the actor is seen");
  return 1.0f;
}

// Length of the first three rows of one column. With rotation x scale this is that axis's scale
// whatever the rotation: 3 for column 1 after a rebuild with scale (2, 3, 4).
float ColumnLength(const XMFLOAT4X4& m, int column) {
  return std::sqrt(m.m[0][column] * m.m[0][column] + m.m[1][column] * m.m[1][column] + m.m[2][column] * m.m[2][column]);
}

// A zero-length column is all zeros, so the value is 0 and is returned as it is; this keeps atan2
// and asin away from 0/0, which is NaN.
float DivideUnlessZero(float value, float divisor) { return divisor != 0.0f ? value / divisor : value; }

// The standard library's six-decimal text; a negative zero is written as 0.000000.
std::string FloatText(float value) { return std::to_string(value + 0.0f); }

void SetXyzAttributes(TiXmlElement* element, const XMFLOAT3& value) {
  element->SetAttribute("x", FloatText(value.x));
  element->SetAttribute("y", FloatText(value.y));
  element->SetAttribute("z", FloatText(value.z));
}

}  // namespace

// The identity matrix means origin, no rotation and scale 1, which matches m_scale's default.
TransformComponent::TransformComponent() { XMStoreFloat4x4(&m_transform, XMMatrixIdentity()); }

// Delegating first gives the reader an identity matrix, which supplies the values when the element
// omits Position or YawPitchRoll.
TransformComponent::TransformComponent(TiXmlElement* element) : TransformComponent() { InitTransformFromXml(element); }

TransformComponent::~TransformComponent() = default;

bool TransformComponent::VReadXml(TiXmlElement* element) { return InitTransformFromXml(element); }

bool TransformComponent::InitTransformFromXml(TiXmlElement* element) {
  // A position or angles missing from the element keep their current values, read from the matrix
  // before Rebuild replaces it.
  XMFLOAT3 position = GetPosition();
  if (const TiXmlElement* positionElement = element->FirstChildElement("Position")) {
    position = content_xml::ReadXyz(positionElement);
  }

  XMFLOAT3 yawPitchRoll;
  if (const TiXmlElement* anglesElement = element->FirstChildElement("YawPitchRoll")) {
    yawPitchRoll = content_xml::ReadXyz(anglesElement);
    const char* angleType = anglesElement->Attribute("angleType");
    // Only the exact text "rad" means radians; any other text, or no angleType, means degrees. For
    // example, 90 becomes 90 x 0.017453292 = 1.5707963.
    const bool radians = angleType != nullptr && std::string(angleType) == "rad";
    if (!radians) {
      yawPitchRoll.x *= kDegreesToRadians;
      yawPitchRoll.y *= kDegreesToRadians;
      yawPitchRoll.z *= kDegreesToRadians;
    }
  } else {
    yawPitchRoll = GetYawPitchRoll();
  }

  // A missing Scale resets the scale rather than keeping it.
  XMFLOAT3 scale(1.0f, 1.0f, 1.0f);
  if (const TiXmlElement* scaleElement = element->FirstChildElement("Scale")) {
    // VisibleScale is handed to ReadXyz as the reader of the axis values, so each axis named in
    // the element is checked on its own.
    scale = content_xml::ReadXyz(scaleElement, VisibleScale);
  }
  m_scale = XMFLOAT4(scale.x, scale.y, scale.z, 1.0f);

  // Returns true whatever the element holds; a bad scale only leads to a notice.
  Rebuild(position, yawPitchRoll, scale);
  return true;
}

void TransformComponent::Rebuild(const XMFLOAT3& position, const XMFLOAT3& yawPitchRoll, const XMFLOAT3& scale) {
  // Rotation first, then the scale along the world axes, then the translation.
  const XMMATRIX rotation = XMMatrixRotationRollPitchYaw(yawPitchRoll.y, yawPitchRoll.x, yawPitchRoll.z);
  const XMMATRIX scaling = XMMatrixScaling(scale.x, scale.y, scale.z);
  const XMMATRIX translation = XMMatrixTranslation(position.x, position.y, position.z);
  // With row vectors v x R x S x T, the upper 3x3 is R x S, with column j of R multiplied by s_j,
  // and the fourth row is the position; GetYawPitchRoll and GetPosition depend on this layout.
  XMStoreFloat4x4(&m_transform, XMMatrixMultiply(XMMatrixMultiply(rotation, scaling), translation));
}

TiXmlElement* TransformComponent::VWriteXml() {
  // The caller receives the new element; children attached with LinkEndChild are owned by their
  // parent element.
  auto* element = new TiXmlElement(VGetComponentName());

  auto* position = new TiXmlElement("Position");
  SetXyzAttributes(position, GetPosition());
  element->LinkEndChild(position);

  // Angles are written in degrees with no angleType, which the reader takes as degrees, so writing
  // and then reading keeps them.
  const XMFLOAT3 radians = GetYawPitchRoll();
  auto* angles = new TiXmlElement("YawPitchRoll");
  SetXyzAttributes(
      angles, XMFLOAT3(radians.x * kRadiansToDegrees, radians.y * kRadiansToDegrees, radians.z * kRadiansToDegrees));
  element->LinkEndChild(angles);
  return element;
}

XMFLOAT3 TransformComponent::GetPosition() const {
  // Row-vector matrices keep the translation in the fourth row.
  return XMFLOAT3(m_transform.m[3][0], m_transform.m[3][1], m_transform.m[3][2]);
}

XMVECTOR TransformComponent::GetPositionVector() const {
  return XMVectorSet(m_transform.m[3][0], m_transform.m[3][1], m_transform.m[3][2], 1.0f);
}

XMFLOAT4 TransformComponent::GetPosition4() const {
  return XMFLOAT4(m_transform.m[3][0], m_transform.m[3][1], m_transform.m[3][2], m_transform.m[3][3]);
}

XMFLOAT3 TransformComponent::GetScale() const { return XMFLOAT3(m_scale.x, m_scale.y, m_scale.z); }

XMVECTOR TransformComponent::GetScaleVector() const { return XMVectorSet(m_scale.x, m_scale.y, m_scale.z, 1.0f); }

XMMATRIX TransformComponent::GetTransformMatrix() const { return XMLoadFloat4x4(&m_transform); }

XMFLOAT3 TransformComponent::GetYawPitchRoll() const {
  // The upper rows are rotation x scale: column j carries the factor s_j. Dividing each
  // column by its length takes the scale out, so a non-uniform scale cannot bend the angles.
  const XMFLOAT4X4& m = m_transform;
  const float scaleX = ColumnLength(m, 0);
  const float scaleY = ColumnLength(m, 1);
  const float scaleZ = ColumnLength(m, 2);

  // Row 2 of R is (sin yaw cos pitch, -sin pitch, cos yaw cos pitch). Take yaw 0.5 with scale (2,
  // 1, 4): the matrix holds 2 sin 0.5 and 4 cos 0.5, and only after dividing out 2 and 4 does
  // atan2 give back 0.5.
  const float yaw = std::atan2(DivideUnlessZero(m.m[2][0], scaleX), DivideUnlessZero(m.m[2][2], scaleZ));
  // m[2][1] / s_y equals -sin pitch, so its negation gives the pitch, in [-pi/2, pi/2].
  const float pitch = XMScalarASin(-DivideUnlessZero(m.m[2][1], scaleY));
  // Both entries lie in column 1 and carry the same factor s_y, which cancels in atan2, so no
  // division is needed.
  const float roll = std::atan2(m.m[0][1], m.m[1][1]);
  return XMFLOAT3(yaw, pitch, roll);
}

XMVECTOR TransformComponent::GetYawPitchRollVector() const {
  const XMFLOAT3 angles = GetYawPitchRoll();
  return XMVectorSet(angles.x, angles.y, angles.z, 0.0f);
}

XMFLOAT3 TransformComponent::GetForward() const { return XMFLOAT3(m_forward.x, m_forward.y, m_forward.z); }
XMVECTOR TransformComponent::GetForwardVector() const { return XMLoadFloat4(&m_forward); }
XMFLOAT3 TransformComponent::GetRight() const { return XMFLOAT3(m_right.x, m_right.y, m_right.z); }
XMVECTOR TransformComponent::GetRightVector() const { return XMLoadFloat4(&m_right); }
XMFLOAT3 TransformComponent::GetUp() const { return XMFLOAT3(m_up.x, m_up.y, m_up.z); }
XMVECTOR TransformComponent::GetUpVector() const { return XMLoadFloat4(&m_up); }

XMVECTOR TransformComponent::GetLookDirectionVector() const {
  // The translation is zeroed on a copy, leaving the stored matrix unchanged.
  XMFLOAT4X4 withoutTranslation = m_transform;
  withoutTranslation.m[3][0] = 0.0f;
  withoutTranslation.m[3][1] = 0.0f;
  withoutTranslation.m[3][2] = 0.0f;
  withoutTranslation.m[3][3] = 1.0f;
  const XMVECTOR forward = XMVectorSet(m_forward.x, m_forward.y, m_forward.z, 0.0f);
  // The result keeps the scale: with no rotation and scale (2, 3, 4), forward (0, 0, 1) becomes
  // (0, 0, 4), which is not of unit length.
  return XMVector4Transform(forward, XMLoadFloat4x4(&withoutTranslation));
}

XMFLOAT3 TransformComponent::GetLookDirection() const {
  XMFLOAT3 direction;
  XMStoreFloat3(&direction, GetLookDirectionVector());
  return direction;
}

void TransformComponent::SetPositionVector(XMVECTOR position) {
  SetPosition(XMFLOAT4(XMVectorGetX(position), XMVectorGetY(position), XMVectorGetZ(position), 1.0f));
}

void TransformComponent::SetPositionVector4(XMVECTOR position) {
  XMFLOAT4 row;
  XMStoreFloat4(&row, position);
  SetPosition(row);
}

void TransformComponent::SetPosition(const XMFLOAT3& position) {
  SetPosition(XMFLOAT4(position.x, position.y, position.z, 1.0f));
}

void TransformComponent::SetPosition(const XMFLOAT4& position) {
  m_transform.m[3][0] = position.x;
  m_transform.m[3][1] = position.y;
  m_transform.m[3][2] = position.z;
  m_transform.m[3][3] = position.w;
}

void TransformComponent::SetPositionFromMatrix(const XMFLOAT4X4& matrix) {
  SetPosition(XMFLOAT4(matrix.m[3][0], matrix.m[3][1], matrix.m[3][2], matrix.m[3][3]));
}

void TransformComponent::SetScale(const XMFLOAT3& scale) {
  // Position and angles are read from the old matrix before Rebuild overwrites it; the angles do
  // not depend on the old scale, because GetYawPitchRoll divides it out.
  const XMFLOAT3 position = GetPosition();
  const XMFLOAT3 yawPitchRoll = GetYawPitchRoll();
  m_scale = XMFLOAT4(scale.x, scale.y, scale.z, 1.0f);
  Rebuild(position, yawPitchRoll, scale);
}

void TransformComponent::SetScale(const XMFLOAT4& scale) { m_scale = scale; }

void TransformComponent::SetScale(XMVECTOR scale) {
  m_scale = XMFLOAT4(XMVectorGetX(scale), XMVectorGetY(scale), XMVectorGetZ(scale), 1.0f);
}

void TransformComponent::SetTransform(const XMFLOAT4X4& transform) { m_transform = transform; }

void TransformComponent::SetTransformMatrix(XMMATRIX transform) { XMStoreFloat4x4(&m_transform, transform); }

void TransformComponent::SetYawPitchRoll(const XMFLOAT3& yawPitchRoll) {
  // Uses the m_scale field rather than the matrix's column lengths, so after SetTransform the
  // earlier stored scale is applied.
  Rebuild(GetPosition(), yawPitchRoll, GetScale());
}

void TransformComponent::SetYawPitchRollDegrees(const XMFLOAT3& yawPitchRollDegrees) {
  // Degrees to radians: (180, 0, 0) gives about (3.1415925, 0, 0).
  SetYawPitchRoll(XMFLOAT3(yawPitchRollDegrees.x * kDegreesToRadians, yawPitchRollDegrees.y * kDegreesToRadians,
                           yawPitchRollDegrees.z * kDegreesToRadians));
}

/*
 * Reads and writes the component's XML and links the component to the physics facade. VReadXml
 * captures the current facade, then fills the text settings and the transform.
 * ReadRigidBodyTransform turns orientation degrees into radians, and VWriteXml turns them back
 * into degrees with six decimals in a freshly built element tree. The destructor uses the captured
 * facade to remove the owner's particle, so a component that was never read leaves the physics
 * untouched.
 */
#include "physics/physics_component.h"

#include <tinyxml.h>

#include <cstdio>
#include <numbers>

#include "actors/i_engine_physics.h"
#include "engine/content_xml.h"
#include "physics/current_engine_physics.h"
#include "physics/physics_component_xml.h"

using namespace DirectX;

const std::string PhysicsComponent::g_Name = "PhysicsComponent";
// Listed in the order VReadXml looks for them; the nested paths are the children
// ReadRigidBodyTransform reads.
const std::vector<std::string> PhysicsComponent::g_SettingElements = {"Shape",
                                                                      "Density",
                                                                      "PhysicsMaterial",
                                                                      "RigidBodyTransform",
                                                                      "RigidBodyTransform/Position",
                                                                      "RigidBodyTransform/Orientation",
                                                                      "RigidBodyTransform/Scale"};

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

float DegreesToRadians(const TiXmlElement* element, const char* name) {
  // Degrees to radians: 90 degrees gives about 1.5708.
  return static_cast<float>(content_xml::AttributeOrZero(element, name) * kRadiansPerDegree);
}

// The fixed six-decimal form.
std::string FixedText(double value) {
  char text[64];
  // %f prints six decimals, so 1.5 becomes 1.500000.
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

TiXmlElement* TextElement(const char* name, const std::string& text) {
  auto* element = new TiXmlElement(name);
  // LinkEndChild hands the new text node to the element, which then owns it.
  element->LinkEndChild(new TiXmlText(text));
  return element;
}

// Sets the three attributes in the order given, each value in FixedText form; the caller owns the
// returned element.
TiXmlElement* TripleElement(const char* name, const char* const (&attributes)[3], const double (&values)[3]) {
  auto* element = new TiXmlElement(name);
  for (int i = 0; i < 3; ++i) element->SetAttribute(attributes[i], FixedText(values[i]));
  return element;
}

}  // namespace

PhysicsComponent::~PhysicsComponent() {
  // m_physics is set only by VReadXml, so the particle is removed only for a component that was
  // read while a facade existed, and only while it still has an owner.
  if (m_physics != nullptr && GetOwner()) m_physics->VRemoveParticle(GetOwnerId());
}

bool PhysicsComponent::VReadXml(TiXmlElement* element) {
  // The facade is captured before any reading; when there is none, nothing is read and every field
  // keeps its default.
  m_physics = CurrentEnginePhysics();
  if (m_physics == nullptr) return false;

  // An absent child leaves the field as it was, and an empty child makes the field empty.
  physics_xml::ReadText(element, "Shape", m_shape);
  physics_xml::ReadText(element, "Density", m_density);
  physics_xml::ReadText(element, "PhysicsMaterial", m_material);
  // Without a RigidBodyTransform child, position, orientation and scale keep their defaults:
  // origin, unturned and unit scale.
  if (const TiXmlElement* transform = element->FirstChildElement("RigidBodyTransform")) {
    ReadRigidBodyTransform(transform);
  }
  return true;
}

void PhysicsComponent::ReadRigidBodyTransform(const TiXmlElement* element) {
  if (const TiXmlElement* position = element->FirstChildElement("Position")) {
    m_position = content_xml::ReadXyz(position);
  }
  if (const TiXmlElement* orientation = element->FirstChildElement("Orientation")) {
    // In their order, so that what is said about them comes in that order.
    const float yaw = DegreesToRadians(orientation, "yaw");
    const float pitch = DegreesToRadians(orientation, "pitch");
    // Kept as x, y, z in yaw, pitch, roll order, in radians.
    m_orientation = XMFLOAT3(yaw, pitch, DegreesToRadians(orientation, "roll"));
  }
  if (const TiXmlElement* scale = element->FirstChildElement("Scale")) {
    m_scale = content_xml::ReadXyz(scale);
  }
}

TiXmlElement* PhysicsComponent::VWriteXml() {
  // Each call builds a new tree that the caller owns; the children are owned by their parents
  // through LinkEndChild.
  auto* element = new TiXmlElement(g_Name);
  element->LinkEndChild(TextElement("Shape", m_shape));
  // Density goes out as the same text it was read as.
  element->LinkEndChild(TextElement("Density", m_density));
  element->LinkEndChild(TextElement("PhysicsMaterial", m_material));

  auto* transform = new TiXmlElement("RigidBodyTransform");
  transform->LinkEndChild(TripleElement("Position", {"x", "y", "z"}, {m_position.x, m_position.y, m_position.z}));
  // Radians go back to degrees, so a yaw read as 90 is written as about 90 with six decimals;
  // float rounding can show in the last digits.
  transform->LinkEndChild(TripleElement(
      "Orientation", {"yaw", "pitch", "roll"},
      {m_orientation.x * kDegreesPerRadian, m_orientation.y * kDegreesPerRadian, m_orientation.z * kDegreesPerRadian}));
  transform->LinkEndChild(TripleElement("Scale", {"x", "y", "z"}, {m_scale.x, m_scale.y, m_scale.z}));
  element->LinkEndChild(transform);
  return element;
}

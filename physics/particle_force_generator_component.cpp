/*
 * Builds the force generator that an actor's component element names and announces it to the
 * physics. VReadXml stores the type name and the gravity value, and reports any name that
 * ForceTypeNamed does not know. VAfterBuild runs once the actor is complete: it calls
 * MakeGenerator and dispatches the result, empty or not, in an event that carries the owner's id.
 */
#include "physics/particle_force_generator_component.h"

#include <tinyxml.h>

#include <optional>

#include "actors/actor.h"
#include "actors/transform_component.h"
#include "engine/content_notice.h"
#include "engine/content_xml.h"
#include "engine/lock_weak.h"
#include "events/evt_data_new_particle_force_generator.h"
#include "events/i_event_manager.h"
#include "physics/particle_geo_gravity.h"
#include "physics/particle_gravity.h"
#include "physics/physics_component_xml.h"

using namespace DirectX;

namespace {

enum class ForceType { Gravity, GeoGravity };

// The generator type an actor file names; none for a name MakeGenerator does not build.
std::optional<ForceType> ForceTypeNamed(const std::string& name) {
  // Exact matches only, case included.
  if (name == "Gravity") return ForceType::Gravity;
  if (name == "GeoGravity") return ForceType::GeoGravity;
  return std::nullopt;
}

}  // namespace

const std::string ParticleForceGeneratorComponent::g_Name = "ParticleForceGeneratorComponent";
const std::vector<std::string> ParticleForceGeneratorComponent::g_SettingElements = {"ForceGeneratorTypeName",
                                                                                     "Gravity"};

ParticleForceGeneratorComponent::~ParticleForceGeneratorComponent() = default;

bool ParticleForceGeneratorComponent::VReadXml(TiXmlElement* element) {
  physics_xml::ReadText(element, "ForceGeneratorTypeName", m_typeName);
  content_xml::ReadChildFloat(element, "Gravity", m_gravity);
  // The notice does not fail the read, and the actor is kept without a force.
  if (!ForceTypeNamed(m_typeName)) {
    ContentNotice(content_xml::FileAndActor(element) + ": force generator type " + content_xml::InQuotes(m_typeName) +
                  " is neither Gravity nor GeoGravity; no force is applied");
  }
  return true;
}

std::shared_ptr<ParticleForceGenerator> ParticleForceGeneratorComponent::MakeGenerator() const {
  const std::optional<ForceType> type = ForceTypeNamed(m_typeName);
  if (!type) return {};
  // Both take the actor's position: the direction and size of a constant
  // gravity, or the centre of a pull.
  const std::shared_ptr<Actor> owner = GetOwner();
  // A missing owner or transform means no generator, for both types.
  if (!owner) return {};
  const auto transform = LockWeak(owner->GetComponentByName<TransformComponent>(TransformComponent::g_Name));
  if (!transform) return {};

  const XMFLOAT3 position = transform->GetPosition();
  switch (*type) {
    case ForceType::Gravity:
      // Example: a position of (0, -1, 0) and gravity 9.8 give an acceleration of (0, -9.8, 0).
      return std::make_shared<ParticleGravity>(
          XMFLOAT3(position.x * m_gravity, position.y * m_gravity, position.z * m_gravity));
    // The pull is centred where the actor stands at build time, with the gravity value as its
    // size.
    case ForceType::GeoGravity: return std::make_shared<ParticleGeoGravity>(position, m_gravity);
  }
  return {};
}

void ParticleForceGeneratorComponent::VAfterBuild() {
  m_generator = MakeGenerator();
  // Announced even without a generator; the facade then registers nothing.
  if (IEventManager* events = CurrentEventManager()) {
    // With no event manager nothing is announced, though the component keeps its generator.
    events->VDispatchNow(std::make_shared<EvtData_New_Particle_Force_Generator>(GetOwnerId(), m_generator));
  }
}

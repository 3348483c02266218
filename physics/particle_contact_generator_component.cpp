/*
 * Builds the contact generator that an actor's component element names and announces it to the
 * physics. VReadXml stores the type name, ground level and restitution, and reports any name that
 * ContactTypeNamed does not know. VAfterBuild runs once the actor is complete: it calls
 * MakeGenerator and dispatches the result, empty or not, in an event that carries the owner's id.
 * MakeGenerator looks up the physics facade only at that moment, so the generators get the facade
 * and particle list that exist then.
 */
#include "physics/particle_contact_generator_component.h"

#include <tinyxml.h>

#include <optional>

#include "actors/actor.h"
#include "actors/i_engine_physics.h"
#include "actors/transform_component.h"
#include "engine/content_notice.h"
#include "engine/content_xml.h"
#include "engine/lock_weak.h"
#include "events/evt_data_new_particle_contact_generator.h"
#include "events/i_event_manager.h"
#include "physics/current_engine_physics.h"
#include "physics/geo_ground_contacts.h"
#include "physics/ground_contacts.h"
#include "physics/particle_sphere_contact.h"
#include "physics/particle_sphere_contact_event_gen.h"
#include "physics/physics_component_xml.h"

namespace {

// One value for each name ContactTypeNamed accepts, and MakeGenerator has a case for each.
enum class ContactType { Ground, GeoGround, ParticleSphere, ParticleSphereEventGen };

// The generator type an actor file names; none for a name MakeGenerator does not build.
std::optional<ContactType> ContactTypeNamed(const std::string& name) {
  // Names must match exactly, case included, so any other text, the default "NoName" among it,
  // gives none.
  if (name == "GroundContact") return ContactType::Ground;
  if (name == "GeoGroundContact") return ContactType::GeoGround;
  if (name == "ParticleSphereContact") return ContactType::ParticleSphere;
  if (name == "ParticleSphereContactEventGen") return ContactType::ParticleSphereEventGen;
  return std::nullopt;
}

}  // namespace

const std::string ParticleContactGeneratorComponent::g_Name = "ParticleContactGeneratorComponent";
const std::vector<std::string> ParticleContactGeneratorComponent::g_SettingElements = {"ContactGeneratorTypeName",
                                                                                       "GroundLevel", "Restitution"};

ParticleContactGeneratorComponent::~ParticleContactGeneratorComponent() = default;

bool ParticleContactGeneratorComponent::VReadXml(TiXmlElement* element) {
  content_xml::ReadChildFloat(element, "GroundLevel", m_groundLevel);
  content_xml::ReadChildFloat(element, "Restitution", m_restitution);
  physics_xml::ReadText(element, "ContactGeneratorTypeName", m_typeName);
  // The notice does not fail the read: returning true keeps the actor, which then carries no
  // generator.
  if (!ContactTypeNamed(m_typeName)) {
    ContentNotice(content_xml::FileAndActor(element) + ": contact generator type " +
                  content_xml::InQuotes(m_typeName) + " is unknown; no contact is generated");
  }
  return true;
}

std::shared_ptr<ParticleContactGenerator> ParticleContactGeneratorComponent::MakeGenerator() const {
  const std::optional<ContactType> type = ContactTypeNamed(m_typeName);
  if (!type) return {};
  IEnginePhysics* physics = CurrentEnginePhysics();
  // Without a facade there is no particle list to pass; the generators then find nothing.
  std::vector<Particle*>* particles = physics != nullptr ? physics->VGetParticles() : nullptr;

  switch (*type) {
    case ContactType::Ground: return std::make_shared<GroundContacts>(m_groundLevel, m_restitution, physics);
    case ContactType::GeoGround: {
      // The ground sphere sits at the actor's position taken at this moment, so it needs both the
      // owner and its transform, and without either no generator is made.
      const std::shared_ptr<Actor> owner = GetOwner();
      if (!owner) return {};
      const auto transform = LockWeak(owner->GetComponentByName<TransformComponent>(TransformComponent::g_Name));
      if (!transform) return {};
      return std::make_shared<GeoGroundContacts>(transform->GetPosition(), m_groundLevel, m_restitution, physics);
    }
    case ContactType::ParticleSphere: {
      auto generator = std::make_shared<ParticleSphereContact>();
      generator->SetParticles(particles);
      return generator;
    }
    case ContactType::ParticleSphereEventGen: {
      auto generator = std::make_shared<ParticleSphereContactEventGen>(physics);
      generator->SetParticles(particles);
      return generator;
    }
  }
  // Reached only for a value outside the listed cases.
  return {};
}

void ParticleContactGeneratorComponent::VAfterBuild() {
  // An empty result is stored as well, and GetGenerator then answers empty.
  m_generator = MakeGenerator();
  // Announced even without a generator; the facade then registers nothing.
  if (IEventManager* events = CurrentEventManager()) {
    // With no event manager nothing is announced, though the component still keeps its generator.
    events->VDispatchNow(std::make_shared<EvtData_New_Particle_Contact_Generator>(GetOwnerId(), m_generator));
  }
}

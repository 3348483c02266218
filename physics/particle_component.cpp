/*
 * Builds an actor's particle from XML settings, places it at the actor's transform once the actor
 * is built, and announces it with an event that carries a pointer to the particle. Reading must
 * come first, because it records the facade; without a facade it fails and the particle keeps its
 * defaults. The destructor uses that recorded facade to withdraw the particle.
 */
#include "physics/particle_component.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "actors/actor.h"
#include "actors/i_engine_physics.h"
#include "actors/transform_component.h"
#include "engine/content_xml.h"
#include "engine/lock_weak.h"
#include "events/evt_data_new_particle_component.h"
#include "events/i_event_manager.h"
#include "physics/current_engine_physics.h"
#include "physics/physics_component_xml.h"

const std::string ParticleComponent::g_Name = "ParticleComponent";
// The names are listed in the order the reader looks for them, and each is a direct child of the
// component's element.
const std::vector<std::string> ParticleComponent::g_SettingElements = {"Velocity", "Acceleration", "Mass",    "Damping",
                                                                       "Radius",   "IsSleep",      "CanSleep"};

namespace {

// "TRUE" or "1", whatever the letter case.
bool IsTrueText(std::string text) {
  // The copy is upper-cased byte by byte through unsigned char, which keeps toupper defined for
  // bytes above 127. So "true", "True" and "1" pass, while "yes" or " 1" do not.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text == "TRUE" || text == "1";
}

}  // namespace

// SetCanSleep runs before SetAwake, so the particle starts awake with its motion reset to twice
// sleepEpsilon, ready for the sleep rule.
ParticleComponent::ParticleComponent() {
  m_particle.SetMass(1.0f);
  m_particle.SetDamping(0.9f);
  m_particle.SetRadius(1.0f);
  m_particle.SetCanSleep(true);
  m_particle.SetAwake(true);
}

ParticleComponent::~ParticleComponent() {
  // The facade is recorded only when VReadXml runs, so a component that was never read removes
  // nothing.
  if (m_physics != nullptr) m_physics->VRemoveParticleByPointer(&m_particle);
}

bool ParticleComponent::VReadXml(TiXmlElement* element) {
  // The facade is kept for the destructor; without one nothing below is read.
  m_physics = CurrentEnginePhysics();
  if (m_physics == nullptr) return false;

  if (const TiXmlElement* velocity = element->FirstChildElement("Velocity")) {
    m_particle.SetVelocity(content_xml::ReadXyz(velocity));
  }
  if (const TiXmlElement* acceleration = element->FirstChildElement("Acceleration")) {
    m_particle.SetAcceleration(content_xml::ReadXyz(acceleration));
  }
  ReadMass(element);
  ReadDamping(element);
  ReadRadius(element);
  std::string text;
  // IsSleep is inverted: a true text puts the particle to sleep, which zeroes its velocity,
  // including any velocity read above.
  if (physics_xml::ReadText(element, "IsSleep", text)) m_particle.SetAwake(!IsTrueText(text));
  // A false CanSleep wakes a particle that IsSleep has just put to sleep, so setting both leaves
  // the particle awake.
  if (physics_xml::ReadText(element, "CanSleep", text)) m_particle.SetCanSleep(IsTrueText(text));
  return true;
}

void ParticleComponent::ReadMass(const TiXmlElement* element) {
  // Starting from the current mass means a Mass element that gives no number leaves the mass
  // unchanged.
  float mass = m_particle.GetMass();
  if (!content_xml::ReadChildFloat(element, "Mass", mass)) return;
  // The particle takes a mass not above 0 for an infinite one, as it always has.
  if (!(mass > 0.0f)) {
    content_xml::Notice(element, content_xml::ChildLabel(element, "Mass") + " is not above 0",
                        "it is kept, and the particle does not move");
  }
  // A mass of 0 or below, or NaN, is still passed on, and SetMass then makes the particle
  // immovable.
  m_particle.SetMass(mass);
}

void ParticleComponent::ReadDamping(const TiXmlElement* element) {
  float damping = m_particle.GetDamping();
  if (!content_xml::ReadChildFloat(element, "Damping", damping)) return;
  // A negative damping is reported here, and SetDamping then holds it at 0.
  if (damping < 0.0f) {
    content_xml::Notice(element, content_xml::ChildLabel(element, "Damping") + " is below 0", "0 is used");
  }
  m_particle.SetDamping(damping);
}

void ParticleComponent::ReadRadius(const TiXmlElement* element) {
  float radius = m_particle.GetRadius();
  if (!content_xml::ReadChildFloat(element, "Radius", radius)) return;
  // A negative radius sinks the particle into the ground and into whatever it touches.
  if (radius < 0.0f) {
    content_xml::Notice(element, content_xml::ChildLabel(element, "Radius") + " is below 0",
                        "it stays " + content_xml::Text(m_particle.GetRadius()));
    // Unlike mass and damping, a negative radius is not passed on, so the previous radius stays.
    return;
  }
  m_particle.SetRadius(radius);
}

void ParticleComponent::VAfterBuild() {
  const std::shared_ptr<Actor> owner = GetOwner();
  if (owner) {
    // Without an owner or a transform component, the particle keeps whatever position it already
    // has.
    if (auto transform = LockWeak(owner->GetComponentByName<TransformComponent>(TransformComponent::g_Name))) {
      m_particle.SetPosition(transform->GetPosition());
    }
  }
  if (IEventManager* events = CurrentEventManager()) {
    // Dispatched immediately with a raw pointer to the member particle; the removal in the
    // destructor is what withdraws that pointer from the facade.
    events->VDispatchNow(std::make_shared<EvtData_New_Particle_Component>(GetOwnerId(), &m_particle));
  }
}

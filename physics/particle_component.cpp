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
const std::vector<std::string> ParticleComponent::g_SettingElements = {"Velocity", "Acceleration", "Mass",    "Damping",
                                                                       "Radius",   "IsSleep",      "CanSleep"};

namespace {

// "TRUE" or "1", whatever the letter case.
bool IsTrueText(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text == "TRUE" || text == "1";
}

}  // namespace

ParticleComponent::ParticleComponent() {
  m_particle.SetMass(1.0f);
  m_particle.SetDamping(0.9f);
  m_particle.SetRadius(1.0f);
  m_particle.SetCanSleep(true);
  m_particle.SetAwake(true);
}

ParticleComponent::~ParticleComponent() {
  if (m_physics != nullptr) m_physics->VRemoveParticleByPointer(&m_particle);
}

bool ParticleComponent::VReadXml(TiXmlElement* element) {
  m_physics = CurrentEnginePhysics();
  if (m_physics == nullptr) return false;

  if (const TiXmlElement* velocity = element->FirstChildElement("Velocity")) {
    m_particle.SetVelocity(content_xml::ReadXyz(velocity));
  }
  if (const TiXmlElement* acceleration = element->FirstChildElement("Acceleration")) {
    m_particle.SetAcceleration(content_xml::ReadXyz(acceleration));
  }
  float value = 0.0f;
  if (content_xml::ReadChildFloat(element, "Mass", value)) m_particle.SetMass(value);
  if (content_xml::ReadChildFloat(element, "Damping", value)) m_particle.SetDamping(value);
  if (content_xml::ReadChildFloat(element, "Radius", value)) m_particle.SetRadius(value);
  std::string text;
  if (physics_xml::ReadText(element, "IsSleep", text)) m_particle.SetAwake(!IsTrueText(text));
  if (physics_xml::ReadText(element, "CanSleep", text)) m_particle.SetCanSleep(IsTrueText(text));
  return true;
}

void ParticleComponent::VAfterBuild() {
  const std::shared_ptr<Actor> owner = GetOwner();
  if (owner) {
    if (auto transform = LockWeak(owner->GetComponentByName<TransformComponent>(TransformComponent::g_Name))) {
      m_particle.SetPosition(transform->GetPosition());
    }
  }
  if (IEventManager* events = CurrentEventManager()) {
    events->VDispatchNow(std::make_shared<EvtData_New_Particle_Component>(GetOwnerId(), &m_particle));
  }
}

#include "components/gameplay/time_out_particle_component.h"

#include <tinyxml.h>

#include "components/gameplay/gameplay_lookup.h"
#include "engine/content_xml.h"
#include "physics/particle_component.h"

const std::string TimeOutParticleComponent::g_Name = "TimeOutParticleComponent";
const std::vector<std::string> TimeOutParticleComponent::g_SettingElements = {"SleepUntil"};

bool TimeOutParticleComponent::VReadXml(TiXmlElement* element) {
  content_xml::ReadChildFloat(element, "SleepUntil", m_sleepUntil);
  return true;
}

void TimeOutParticleComponent::VUpdate(float elapsedSeconds) {
  if (!m_fired) {
    float now = 0.0f;
    // The update that sees the time only marks it: the first wake comes one update later.
    if (gameplay::GameSeconds(now) && now >= m_sleepUntil) m_fired = true;
    return;
  }
  // Woken again every update: each wake restarts the particle's rest measure,
  // so it never settles back to sleep.
  if (const auto particleComponent = gameplay::ComponentOf<ParticleComponent>(GetOwner())) {
    particleComponent->VGetParticle()->SetAwake(true);
  }
}

/*
 * Keeps an actor's components twice: in a map keyed by component type id for lookup, and in a
 * vector in insertion order for the per-phase calls. AddComponent keeps the two in step. PostInit,
 * AfterLevelBuilt and Update walk the vector. Destroy empties both, so the components' strong
 * owner pointers stop keeping the actor alive.
 */
#include "actors/actor.h"

#include <tinyxml.h>

Actor::Actor(ActorId id) : m_id(id) {}

bool Actor::Init(TiXmlElement* root) {
  m_name = "NoName";
  if (const char* type = root->Attribute("type")) m_type = type;
  if (const char* resource = root->Attribute("resource")) m_resource = resource;
  return true;
}

void Actor::AddComponent(std::shared_ptr<ActorComponent> component) {
  // try_emplace leaves the map untouched for a type id already present, and `inserted` then keeps
  // that duplicate out of the ordered list too, so both containers hold the same components.
  const auto [where, inserted] = m_components.try_emplace(component->VGetComponentId(), component);
  if (inserted) m_componentOrder.push_back(std::move(component));
}

void Actor::PostInit() {
  // By index, and holding each component while it runs: a component may destroy its own actor.
  for (std::size_t i = 0; i < m_componentOrder.size(); ++i) {
    const std::shared_ptr<ActorComponent> component = m_componentOrder[i];
    component->VAfterBuild();
  }
}

void Actor::AfterLevelBuilt(BaseEngineLogic& logic) {
  for (std::size_t i = 0; i < m_componentOrder.size(); ++i) {
    const std::shared_ptr<ActorComponent> component = m_componentOrder[i];
    component->VAfterLevelBuilt(logic);
  }
}

void Actor::Update(float elapsedSeconds) {
  for (std::size_t i = 0; i < m_componentOrder.size(); ++i) {
    const std::shared_ptr<ActorComponent> component = m_componentOrder[i];
    component->VUpdate(elapsedSeconds);
  }
}

void Actor::Destroy() {
  // Move the references out first: the components' destructors may still look at this actor.
  ComponentMap components;
  components.swap(m_components);
  std::vector<std::shared_ptr<ActorComponent>> order;
  order.swap(m_componentOrder);
}

std::string Actor::ToXmlString() const {
  TiXmlDocument document;
  auto* actorElement = new TiXmlElement("Actor");
  actorElement->SetAttribute("name", m_name);
  actorElement->SetAttribute("type", m_type);
  actorElement->SetAttribute("resource", m_resource);
  for (const auto& component : m_componentOrder) {
    // A component that writes nothing returns null and is left out. A linked element is owned by
    // the actor element, and through it by the document.
    if (TiXmlElement* componentElement = component->VWriteXml()) actorElement->LinkEndChild(componentElement);
  }
  document.LinkEndChild(actorElement);

  TiXmlPrinter printer;
  document.Accept(&printer);
  return printer.Str();
}

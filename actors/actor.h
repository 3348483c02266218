#pragma once
// One object of the game world: an id, a name, a type word, the resource file it
// came from, and at most one component of each component type.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "actors/actor_component.h"
#include "events/id_types.h"

class BaseEngineLogic;
class TiXmlElement;

class Actor {
 public:
  using ComponentMap = std::unordered_map<ComponentTypeId, std::shared_ptr<ActorComponent>>;

  explicit Actor(ActorId id);
  Actor(const Actor&) = delete;
  Actor& operator=(const Actor&) = delete;

  // Name "NoName"; type and resource from the root's attributes (an absent one stays "Unknown").
  bool Init(TiXmlElement* root);
  // A component whose type id is already present is dropped; the first one stays.
  void AddComponent(std::shared_ptr<ActorComponent> component);
  // VAfterBuild on every component, in the order they were added.
  void PostInit();
  // VAfterLevelBuilt on every component, in the order they were added.
  void AfterLevelBuilt(BaseEngineLogic& logic);
  // VUpdate on every component, in the order they were added.
  void Update(float elapsedSeconds);
  // Releases every component, and with them their references to this actor.
  void Destroy();

  ActorId GetId() const { return m_id; }
  const std::string& GetName() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  const std::string& GetType() const { return m_type; }
  const std::string& GetResource() const { return m_resource; }
  const ComponentMap& GetComponents() const { return m_components; }

  std::string ToXmlString() const;

  // The caller names the class by its own id or name: the result is not type-checked.
  template <typename T>
  std::weak_ptr<T> GetComponentById(ComponentTypeId id) const {
    const auto found = m_components.find(id);
    if (found == m_components.end()) return {};
    return std::static_pointer_cast<T>(found->second);
  }
  template <typename T>
  std::weak_ptr<T> GetComponentByName(const char* name) const {
    return GetComponentById<T>(ActorComponent::ComponentIdFromName(std::string(name)));
  }
  template <typename T>
  std::weak_ptr<T> GetComponentByName(const std::string& name) const {
    return GetComponentByName<T>(name.c_str());
  }

 private:
  std::string m_resource = "Unknown";
  ActorId m_id;
  std::string m_type = "Unknown";
  std::string m_name;
  ComponentMap m_components;
  // Post-initialisation and updates follow the actor file's order, not the hash map's:
  // whether one component sees another's work must not depend on the standard library.
  std::vector<std::shared_ptr<ActorComponent>> m_componentOrder;
};

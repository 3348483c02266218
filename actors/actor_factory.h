#pragma once
// Builds actors from actor resource files: hands out ids, makes each component from
// the registry by its element's tag, applies a placement's overrides and moves the
// actor to its initial position.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_component.h"
#include "events/id_types.h"
#include "events/object_factory.h"
#include "platform/math/directx_math.h"

class TiXmlElement;

using ComponentFactory = ObjectFactory<ActorComponent, ComponentTypeId>;

class ActorFactory {
 public:
  // Registers the actor layer's own component types.
  ActorFactory();
  ActorFactory(const ActorFactory&) = delete;
  ActorFactory& operator=(const ActorFactory&) = delete;
  virtual ~ActorFactory() = default;

  // Files component class T under the id of its name constant T::g_Name, which is also the
  // tag of its element in actor files. Each subsystem above the actors registers its own
  // component types through here, one line per class, before any actor is built.
  // T::g_SettingElements lists the child elements its reader knows, for the content check.
  template <typename T>
  bool RegisterComponent() {
    if (!m_componentFactory.Register<T>(ActorComponent::ComponentIdFromName(T::g_Name), T::g_Name)) return false;
    m_settingElements[T::g_Name] = &T::g_SettingElements;
    return true;
  }

  // The setting elements the reader of the registered tag knows, each as its path below the
  // component's element ("Light/Ambient"); null for a tag no component is registered under.
  const std::vector<std::string>* SettingElements(const std::string& tag) const;

  // Empty when the file cannot be read or is not well-formed XML (no id is used then), or when
  // one of its components is refused (its id is used up). A requested id of 0 asks for a fresh one.
  std::shared_ptr<Actor> CreateActorFromFile(const char* file, TiXmlElement* overrides,
                                             const DirectX::XMFLOAT4X4* initialTransform, ActorId requestedId);
  std::shared_ptr<Actor> CreateActorFromFile(const std::string& file, TiXmlElement* overrides,
                                             const DirectX::XMFLOAT4X4* initialTransform, ActorId requestedId);
  std::shared_ptr<Actor> CreateActorFromFile(const std::string& file, TiXmlElement* overrides,
                                             DirectX::XMMATRIX initialTransform, ActorId requestedId);

  // The "name" attribute renames the actor; each child re-reads the actor's component of that
  // type, or adds a new one. Unknown or refused children, and a second child of one name, are
  // skipped, each said once on standard error.
  void ApplyActorOverrides(std::shared_ptr<Actor> actor, TiXmlElement* overrides);

  // Empty for an unregistered tag or a refused element.
  virtual std::shared_ptr<ActorComponent> VBuildComponent(TiXmlElement* element);

  ActorId NextActorId() { return ++m_lastActorId; }

 private:
  ActorId m_lastActorId = 0;
  ComponentFactory m_componentFactory;
  std::unordered_map<std::string, const std::vector<std::string>*> m_settingElements;
};

#pragma once
// The base of every component: the data and behaviour an actor is made of.
#include <memory>
#include <string>

#include "events/id_types.h"

class Actor;
class BaseEngineLogic;
class TiXmlElement;

class ActorComponent {
 public:
  ActorComponent() = default;
  ActorComponent(const ActorComponent&) = delete;
  ActorComponent& operator=(const ActorComponent&) = delete;
  virtual ~ActorComponent();

  // Reads the component's own element (its tag is the name constant); false refuses the component.
  virtual bool VReadXml(TiXmlElement* element) = 0;
  // Once, when the whole actor is built and every component has its owner.
  virtual void VAfterBuild() {}
  // Once the level that placed the actor has built all its actors: names of
  // other actors in the settings can be matched against them now.
  virtual void VAfterLevelBuilt(BaseEngineLogic& logic) {}
  virtual void VUpdate(float elapsedSeconds) {}
  // After an override has read a further element into this component.
  virtual void VNotifyChanged() {}
  // A new element the caller links into a document (which then owns it), or null.
  virtual TiXmlElement* VWriteXml() = 0;
  virtual ComponentTypeId VGetComponentId() const { return ComponentIdFromName(VGetComponentName()); }
  virtual const std::string& VGetComponentName() const = 0;

  // Low 32 bits of the 64-bit FNV-1a hash of the name's bytes.
  static ComponentTypeId ComponentIdFromName(const std::string& name);

  std::shared_ptr<Actor> GetOwner() const { return m_owner; }
  // 0 (no actor) while the component has no owner.
  ActorId GetOwnerId() const;
  void SetOwner(std::shared_ptr<Actor> owner) { m_owner = std::move(owner); }

 private:
  // Strong on purpose: actor and components keep each other alive until Actor::Destroy.
  std::shared_ptr<Actor> m_owner;
};

#pragma once
// Small components for the actor tests: each records what the actor and the factory
// do to it in one shared log, as "<what>:<component name>".
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_component.h"

inline std::vector<std::string> g_componentLog;

template <int N>
class TestComponent : public ActorComponent {
 public:
  static inline const std::string g_Name = "TestComponent" + std::to_string(N);
  static inline const std::vector<std::string> g_SettingElements{};
  static inline int s_live = 0;
  // The owner as the last instance saw it when it was destroyed.
  static inline std::weak_ptr<Actor> s_ownerAtDestruction;

  TestComponent() { ++s_live; }
  ~TestComponent() override {
    --s_live;
    s_ownerAtDestruction = GetOwner();
  }

  // Refuses an element with refuse="1"; writes an element when read with write="1".
  bool VReadXml(TiXmlElement* element) override {
    g_componentLog.push_back("read:" + g_Name);
    int flag = 0;
    if (element->QueryIntAttribute("write", &flag) == TIXML_SUCCESS) m_writes = flag == 1;
    flag = 0;
    element->QueryIntAttribute("refuse", &flag);
    return flag != 1;
  }
  void VAfterBuild() override { g_componentLog.push_back((GetOwner() ? "after:" : "after-without-owner:") + g_Name); }
  void VUpdate(float elapsedSeconds) override { g_componentLog.push_back("update:" + g_Name); }
  void VNotifyChanged() override { g_componentLog.push_back("notify:" + g_Name); }
  TiXmlElement* VWriteXml() override { return m_writes ? new TiXmlElement(g_Name) : nullptr; }
  const std::string& VGetComponentName() const override { return g_Name; }

 private:
  bool m_writes = false;
};

// Destroys its own actor from inside the actor's update, as a gameplay component may.
class SelfDestroyingComponent : public ActorComponent {
 public:
  static inline const std::string g_Name = "SelfDestroyingComponent";

  bool VReadXml(TiXmlElement* element) override { return true; }
  void VUpdate(float elapsedSeconds) override {
    g_componentLog.push_back("update:" + g_Name);
    if (auto owner = GetOwner()) owner->Destroy();
  }
  TiXmlElement* VWriteXml() override { return nullptr; }
  const std::string& VGetComponentName() const override { return g_Name; }
};

#pragma once
// Marks its actor as a collectable drop; the contact rules recognise drops by
// this component. The drop type is kept for content that names one.
#include <string>
#include <vector>

#include "actors/actor_component.h"

class DropComponent : public ActorComponent {
 public:
  static const std::string g_Name;
  // The child elements its reader knows, each as its path below the component's element.
  static const std::vector<std::string> g_SettingElements;

  DropComponent() = default;

  // Always true.
  bool VReadXml(TiXmlElement* element) override;
  TiXmlElement* VWriteXml() override { return nullptr; }
  const std::string& VGetComponentName() const override { return g_Name; }

  const std::string& GetDropType() const { return m_dropType; }

 private:
  std::string m_dropType = "Basic";
};

#pragma once
// The base of every render component: reads the common "Active" and "Color"
// settings, builds the subclass's scene node once, on demand, and announces it
// to the scenes when the actor is complete.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "actors/render_component_interface.h"
#include "platform/math/directx_math.h"

class TiXmlElement;

class BaseRenderComponent : public RenderComponentInterface {
 public:
  // "Active" and "Color", which every render component reads, followed by `own`.
  static std::vector<std::string> WithBaseSettingElements(std::initializer_list<std::string> own);

  ~BaseRenderComponent() override;

  // "Active" (upper-cased, "TRUE" or "1"; absent means active), "Color", then the subclass's own settings.
  bool VReadXml(TiXmlElement* element) override;
  // Announces the node with EvtData_New_Render_Component; nothing when there is no node to show.
  void VAfterBuild() override;
  // The scenes restore the node they hold for this component.
  void VNotifyChanged() override;
  // The component element with a "Color" child, then the subclass's children.
  TiXmlElement* VWriteXml() override;

  // Built by the subclass on the first call that can build it, then kept.
  std::shared_ptr<SceneNode> VGetSceneNode() override;

  const DirectX::XMFLOAT4& GetColor() const { return m_color; }
  void SetColor(float r, float g, float b, float a) { m_color = DirectX::XMFLOAT4(r, g, b, a); }
  void SetAlpha(float alpha) { m_color.w = alpha; }
  void SetRed(float red) { m_color.x = red; }
  void SetGreen(float green) { m_color.y = green; }
  void SetBlue(float blue) { m_color.z = blue; }
  bool IsActive() const { return m_active; }

 protected:
  virtual bool VReadSubclassXml(TiXmlElement* element) { return true; }
  // Empty when the node cannot be built (a sibling component it needs is missing).
  virtual std::shared_ptr<SceneNode> VBuildSceneNode() = 0;
  virtual TiXmlElement* VMakeComponentElement();
  virtual void VWriteSubclassXml(TiXmlElement* componentElement) = 0;

  // Opaque white until a "Color" element or a setter says otherwise: the
  // subclasses read its alpha when they build and draw.
  DirectX::XMFLOAT4 m_color{1.0f, 1.0f, 1.0f, 1.0f};
  std::shared_ptr<SceneNode> m_sceneNode;
  bool m_active = true;
};

// The settings every render component shares ("Active", "Color"), the colour
// writer, building the node once, and announcing it only when there is one.
#include "components/render/base_render_component.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>

#include "events/delegate.h"
#include "events/evt_data_new_render_component.h"
#include "events/i_event_manager.h"
#include "nodes/scene_node.h"
#include "tests/components/component_test_support.h"
#include "tests/engine/test_engine.h"

namespace {

using component_test::ParsedElement;
using DirectX::XMFLOAT4;

// Builds a plain node, or none while `canBuild` is false; counts its builds.
class CountingRenderComponent : public BaseRenderComponent {
 public:
  // Also the source of the component id that the announcement test expects from
  // ComponentIdFromName.
  static const std::string g_Name;
  const std::string& VGetComponentName() const override { return g_Name; }

  // While false, VBuildSceneNode returns null but still counts the attempt in builds.
  bool canBuild = true;
  int builds = 0;
  // Records the tag of the element handed to VReadSubclassXml, showing that the subclass gets the
  // component's own element.
  std::string subclassSaw;

 protected:
  bool VReadSubclassXml(TiXmlElement* element) override {
    subclassSaw = element->Value();
    return true;
  }
  std::shared_ptr<SceneNode> VBuildSceneNode() override {
    ++builds;
    if (!canBuild) return nullptr;
    return std::make_shared<SceneNode>(this, RenderPass_Actor, nullptr);
  }
  void VWriteSubclassXml(TiXmlElement* componentElement) override {
    // Appended after the base writer's children, so it must follow Color in the written element.
    componentElement->LinkEndChild(new TiXmlElement("Subclass"));
  }
};
const std::string CountingRenderComponent::g_Name = "CountingRenderComponent";

void ExpectColor(const XMFLOAT4& actual, const XMFLOAT4& expected, const std::string& label) {
  EXPECT_FLOAT_EQ(actual.x, expected.x) << label;
  EXPECT_FLOAT_EQ(actual.y, expected.y) << label;
  EXPECT_FLOAT_EQ(actual.z, expected.z) << label;
  EXPECT_FLOAT_EQ(actual.w, expected.w) << label;
}

TEST(BaseRenderComponentTest, ActiveIsTrueOrOneInAnyLetterCase) {
  // Only "true" in any letter case or "1" means active; any other text, including the empty word,
  // means inactive. A missing element means active.
  const std::pair<const char*, bool> cases[] = {
      {"", true},  // no "Active" element
      {"<Active>true</Active>", true},
      {"<Active>TRUE</Active>", true},
      {"<Active>True</Active>", true},
      {"<Active>tRuE</Active>", true},
      {"<Active>1</Active>", true},
      {"<Active>yes</Active>", false},
      {"<Active>0</Active>", false},
      {"<Active>false</Active>", false},
      {"<Active></Active>", false},  // the empty word
      {"<Active/>", false},
  };
  for (const auto& [settings, active] : cases) {
    CountingRenderComponent component;
    ParsedElement element("<CountingRenderComponent>" + std::string(settings) + "</CountingRenderComponent>");
    ASSERT_TRUE(component.VReadXml(element.Get())) << settings;
    EXPECT_EQ(component.IsActive(), active) << settings;
    EXPECT_EQ(component.subclassSaw, "CountingRenderComponent") << "the subclass reads the component's own element";
  }
}

TEST(BaseRenderComponentTest, ColorAttributesMissingFromTheElementAreOne) {
  // Each missing channel defaults to 1. An unparsable value ("x" for blue) also leaves 1.
  const std::pair<const char*, XMFLOAT4> cases[] = {
      {"", XMFLOAT4(1, 1, 1, 1)},  // no "Color": opaque white, so its alpha is defined
      {"<Color/>", XMFLOAT4(1, 1, 1, 1)},
      {"<Color a=\"0.5\"/>", XMFLOAT4(1, 1, 1, 0.5f)},
      {"<Color r=\"0.2\" g=\"0.4\" b=\"0.6\" a=\"0\"/>", XMFLOAT4(0.2f, 0.4f, 0.6f, 0.0f)},
      {"<Color r=\"0.25\" b=\"x\"/>", XMFLOAT4(0.25f, 1, 1, 1)},
  };
  for (const auto& [settings, color] : cases) {
    CountingRenderComponent component;
    ParsedElement element("<CountingRenderComponent>" + std::string(settings) + "</CountingRenderComponent>");
    ASSERT_TRUE(component.VReadXml(element.Get()));
    ExpectColor(component.GetColor(), color, settings);
  }
}

TEST(BaseRenderComponentTest, AnOverrideWithoutColorKeepsTheColorAndAReadResetsActive) {
  CountingRenderComponent component;
  // The root tag "C" differs from g_Name; the read accepts it regardless.
  ParsedElement first("<C><Active>0</Active><Color r=\"0.5\" a=\"0.25\"/></C>");
  ASSERT_TRUE(component.VReadXml(first.Get()));
  EXPECT_FALSE(component.IsActive());
  ParsedElement second("<C/>");
  // A read without Active sets the component active again. A read without Color keeps the earlier
  // colour, so the opaque white default belongs only to a new component.
  ASSERT_TRUE(component.VReadXml(second.Get()));
  EXPECT_TRUE(component.IsActive());
  ExpectColor(component.GetColor(), XMFLOAT4(0.5f, 1, 1, 0.25f), "kept");
}

TEST(BaseRenderComponentTest, SettersChangeTheirChannels) {
  CountingRenderComponent component;
  component.SetColor(0.1f, 0.2f, 0.3f, 0.4f);
  ExpectColor(component.GetColor(), XMFLOAT4(0.1f, 0.2f, 0.3f, 0.4f), "SetColor");
  // Each single-channel setter changes only its own channel, whatever order they run in.
  component.SetAlpha(0.9f);
  component.SetRed(0.5f);
  component.SetGreen(0.6f);
  component.SetBlue(0.7f);
  ExpectColor(component.GetColor(), XMFLOAT4(0.5f, 0.6f, 0.7f, 0.9f), "one channel each");
}

TEST(BaseRenderComponentTest, WriterGivesTheColorWithSixDecimalsThenTheSubclassChildren) {
  CountingRenderComponent component;
  component.SetColor(0.2f, 0.4f, 0.6f, 1.0f);
  // VWriteXml hands back an element the caller owns, held here so that it is freed.
  std::unique_ptr<TiXmlElement> element(component.VWriteXml());
  ASSERT_NE(element, nullptr);
  EXPECT_STREQ(element->Value(), "CountingRenderComponent");
  const TiXmlElement* color = element->FirstChildElement();
  ASSERT_NE(color, nullptr);
  EXPECT_STREQ(color->Value(), "Color");
  // Six decimals, as printf's %f gives, so 0.2f is written as "0.200000".
  EXPECT_STREQ(color->Attribute("r"), "0.200000");
  EXPECT_STREQ(color->Attribute("g"), "0.400000");
  EXPECT_STREQ(color->Attribute("b"), "0.600000");
  EXPECT_STREQ(color->Attribute("a"), "1.000000");
  // The attributes are written in r, g, b, a order, which the chain of Next calls below checks.
  const TiXmlAttribute* first = color->FirstAttribute();
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->Name(), "r");
  EXPECT_STREQ(first->Next()->Name(), "g");
  EXPECT_STREQ(first->Next()->Next()->Name(), "b");
  EXPECT_STREQ(first->Next()->Next()->Next()->Name(), "a");
  const TiXmlElement* subclass = color->NextSiblingElement();
  ASSERT_NE(subclass, nullptr);
  EXPECT_STREQ(subclass->Value(), "Subclass");
}

// Records the new-render-component events of a headless engine.
class AnnounceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessScreen();
    engine.makeLogic = [] {
      auto made = std::make_unique<component_test::RenderTestLogic>();
      made->Init();
      return made;
    };
    ASSERT_TRUE(engine.Initialize(TestEngine::Params()));
    // The listener is bound to this fixture, so TearDown unsubscribes it before the fixture goes
    // away.
    ASSERT_TRUE(CurrentEventManager()->VSubscribe(Listener(), EvtData_New_Render_Component::sk_EventType));
  }
  void TearDown() override {
    CurrentEventManager()->VUnsubscribe(Listener(), EvtData_New_Render_Component::sk_EventType);
  }
  void OnNew(std::shared_ptr<IEventData> event) {
    // The cast holds because the listener is subscribed to this one event type only.
    announced.push_back(std::static_pointer_cast<EvtData_New_Render_Component>(event));
  }
  EventDelegate Listener() { return EventDelegate::Bind<AnnounceTest, &AnnounceTest::OnNew>(this); }

  TestEngine engine;
  std::vector<std::shared_ptr<EvtData_New_Render_Component>> announced;
};

TEST_F(AnnounceTest, TheNodeIsBuiltOnceAndAnnouncedWithTheOwnerAndComponentIds) {
  auto actor = std::make_shared<Actor>(12);
  auto component = std::make_shared<CountingRenderComponent>();
  // The owner's id, 12, is the actor id that the announcement must carry.
  component->SetOwner(actor);
  const std::shared_ptr<SceneNode> node = component->VGetSceneNode();
  ASSERT_NE(node, nullptr);
  // The second call returns the cached node without building again.
  EXPECT_EQ(component->VGetSceneNode(), node);
  // Announces the node that already exists; builds staying at 1 shows nothing was rebuilt.
  component->VAfterBuild();
  EXPECT_EQ(component->builds, 1);
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0]->GetActorId(), 12u);
  EXPECT_EQ(announced[0]->GetComponentId(), ActorComponent::ComponentIdFromName("CountingRenderComponent"));
  EXPECT_EQ(announced[0]->GetSceneNode(), node);
  component->SetOwner(nullptr);
}

TEST_F(AnnounceTest, AComponentThatCannotBuildAnnouncesNothingAndTriesAgainLater) {
  auto actor = std::make_shared<Actor>(13);
  auto component = std::make_shared<CountingRenderComponent>();
  component->SetOwner(actor);
  component->canBuild = false;
  // The first build attempt returns null, so no event is sent.
  component->VAfterBuild();
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(component->VGetSceneNode(), nullptr);
  component->canBuild = true;
  EXPECT_NE(component->VGetSceneNode(), nullptr);
  // Three attempts: VAfterBuild, the null request, then the successful one. A failed build is not
  // cached, so each request tries again.
  EXPECT_EQ(component->builds, 3);
  component->SetOwner(nullptr);
}

}  // namespace

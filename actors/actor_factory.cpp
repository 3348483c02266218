/*
 * Turns an actor XML file into a built actor. It loads the document, makes one component per child
 * element through the type-id registry, and links each component and the actor to each other. It
 * then applies a level's overrides, the initial position and PostInit, in that order. Repeated
 * component elements are skipped with a notice, both in the file and in the overrides. A refused
 * or unknown component in the file drops the whole actor, while one in the overrides drops only
 * that child.
 */
#include "actors/actor_factory.h"

#include <tinyxml.h>

#include <cstdio>
#include <string>
#include <unordered_set>

#include "actors/transform_component.h"
#include "engine/content_notice.h"
#include "engine/content_xml.h"
#include "engine/lock_weak.h"
#include "engine/xml_file.h"

namespace {

// A component's element after one of the same name in the same actor: the first
// is the one read, as for any setting given twice; the repeat is said once.
// `seen` holds the names met before it.
bool RepeatsAComponent(const TiXmlElement* element, std::unordered_set<std::string>& seen) {
  // insert's second member is false only when the tag was met before. So the first element is the
  // one built, and each later one gets its own notice.
  if (seen.insert(element->ValueStr()).second) return false;
  content_xml::Notice(element, "<" + element->ValueStr() + "> is given twice", "only the first is read");
  return true;
}

// Where a level names an actor file, for a name that is empty or wrong: the
// level file and the actor's name there.
std::string NamedIn(const TiXmlElement* overrides) {
  const std::string level = XmlFile::NameOf(overrides);
  // With no level name the suffix is empty, so an actor requested without a level entry gets a
  // plain message.
  if (level.empty()) return {};
  const char* name = overrides->Attribute("name");
  return " (named in " + content_xml::InQuotes(level) +
         (name != nullptr ? " for the actor " + content_xml::InQuotes(name) : std::string()) + ")";
}

}  // namespace

ActorFactory::ActorFactory() { RegisterComponent<TransformComponent>(); }

std::shared_ptr<Actor> ActorFactory::CreateActorFromFile(const char* file, TiXmlElement* overrides,
                                                         const DirectX::XMFLOAT4X4* initialTransform,
                                                         ActorId requestedId) {
  // Anything but a complete, well-formed document builds nothing: a truncated file would
  // give a partial actor. The level goes on without it, so the reason goes to the console.
  TiXmlDocument document;
  std::string error;
  // A null file name is reported with an empty name instead of being passed to the loader.
  if (file == nullptr || !XmlFile::Load(document, file, &error)) {
    std::fprintf(stderr, "Actor file \"%s\" not loaded: %s%s\n", file != nullptr ? file : "", error.c_str(),
                 NamedIn(overrides).c_str());
    return {};
  }
  TiXmlElement* root = document.RootElement();
  // This returns before an id is taken, so a document without a root uses none up.
  if (root == nullptr) return {};

  // A requested id is used as given and leaves m_lastActorId unchanged. Only fresh ids advance the
  // counter.
  const ActorId id = requestedId != 0 ? requestedId : NextActorId();
  auto actor = std::make_shared<Actor>(id);
  actor->Init(root);

  std::unordered_set<std::string> seen;
  for (TiXmlElement* child = root->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    if (RepeatsAComponent(child, seen)) continue;
    std::shared_ptr<ActorComponent> component = VBuildComponent(child);
    if (!component) {
      // Breaks the actor-component cycle so the partial actor is released with its components.
      actor->Destroy();
      const std::string tag = child->ValueStr();
      // The message tells an unknown tag from a refused one by whether a settings list is
      // registered under the tag. It adds a hint when the root is not <Actor>.
      ContentNotice(
          "Actor file \"" + std::string(file) + "\" not loaded: " +
          (SettingElements(tag) == nullptr ? "no component is called <" + tag + ">" : "its <" + tag + "> was refused") +
          (root->ValueStr() != "Actor" ? " (the file's root is <" + root->ValueStr() + ">, not <Actor>)" : "") +
          NamedIn(overrides));
      return {};
    }
    // VReadXml has already run inside VBuildComponent before SetOwner, so a reader sees
    // GetOwnerId() as 0.
    actor->AddComponent(component);
    component->SetOwner(actor);
  }

  // Overrides run after every component has its owner and before the initial transform. So
  // initialTransform's position replaces any position an override gave the transform component.
  if (overrides != nullptr) ApplyActorOverrides(actor, overrides);

  if (initialTransform != nullptr) {
    // Without a transform component, the initial transform is silently not applied.
    if (auto transform = LockWeak(actor->GetComponentByName<TransformComponent>(TransformComponent::g_Name))) {
      transform->SetPositionFromMatrix(*initialTransform);
    }
  }

  // PostInit comes last, so VAfterBuild sees the overridden settings and the initial position.
  actor->PostInit();
  return actor;
}

std::shared_ptr<Actor> ActorFactory::CreateActorFromFile(const std::string& file, TiXmlElement* overrides,
                                                         const DirectX::XMFLOAT4X4* initialTransform,
                                                         ActorId requestedId) {
  return CreateActorFromFile(file.c_str(), overrides, initialTransform, requestedId);
}

std::shared_ptr<Actor> ActorFactory::CreateActorFromFile(const std::string& file, TiXmlElement* overrides,
                                                         DirectX::XMMATRIX initialTransform, ActorId requestedId) {
  DirectX::XMFLOAT4X4 stored;
  // The matrix is stored in a local XMFLOAT4X4 so that the pointer overload can take it. The
  // pointer is valid only during this call.
  DirectX::XMStoreFloat4x4(&stored, initialTransform);
  return CreateActorFromFile(file.c_str(), overrides, &stored, requestedId);
}

void ActorFactory::ApplyActorOverrides(std::shared_ptr<Actor> actor, TiXmlElement* overrides) {
  if (!actor || overrides == nullptr) return;
  // Without a "name" attribute the actor keeps its current name.
  if (const char* name = overrides->Attribute("name")) actor->SetName(name);

  std::unordered_set<std::string> seen;
  for (TiXmlElement* child = overrides->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    if (RepeatsAComponent(child, seen)) continue;
    const ComponentTypeId id = ActorComponent::ComponentIdFromName(child->ValueStr());
    // A component the actor already has is re-read in place. VReadXml's result is not checked
    // here, and VNotifyChanged follows either way.
    if (auto existing = LockWeak(actor->GetComponentById<ActorComponent>(id))) {
      existing->VReadXml(child);
      existing->VNotifyChanged();
      continue;
    }
    // A child of a type the actor lacks builds a new component. A failure here skips only that
    // child.
    if (std::shared_ptr<ActorComponent> component = VBuildComponent(child)) {
      actor->AddComponent(component);
      component->SetOwner(actor);
    } else {
      const std::string tag = child->ValueStr();
      content_xml::Notice(child,
                          SettingElements(tag) == nullptr ? "no component is called <" + tag + ">"
                                                          : "the settings of <" + tag + "> were refused",
                          "it is skipped");
    }
  }
}

const std::vector<std::string>* ActorFactory::SettingElements(const std::string& tag) const {
  const auto found = m_settingElements.find(tag);
  return found != m_settingElements.end() ? found->second : nullptr;
}

std::shared_ptr<ActorComponent> ActorFactory::VBuildComponent(TiXmlElement* element) {
  std::shared_ptr<ActorComponent> component(
      m_componentFactory.Create(ActorComponent::ComponentIdFromName(element->ValueStr())));
  if (!component) return {};
  // A component whose reader refuses is released here, and the caller gets an empty pointer.
  if (!component->VReadXml(element)) return {};
  return component;
}

/*
 * Checks actor XML against the setting-element lists that an ActorFactory reports for each
 * component, and collects the content file paths that any XML tree names. Each check appends one
 * line per fault to a Problems list and carries on, so a single run reports every fault it finds.
 * Element paths are built while the tree is walked, with "/" between element names and "@" before
 * an attribute name. Those paths are what gets compared with the factory's lists and what each
 * NamedFile records. The stage helpers map a shader object's declared stage, or the name of the
 * element that names it, onto ShaderStage.
 */
#include "tests/content/content_check.h"

#include <tinyxml.h>

#include <algorithm>
#include <array>

#include "actors/actor_factory.h"
#include "platform/d3d11/shader_source.h"

namespace content_check {

namespace {

// Recursively compares every element below `parent` with `known`, using its slash-joined path from
// the component. For example, <Light><Diffusse/></Light> is looked up first as "Light" and then as
// "Light/Diffusse". An unknown element is reported with its TinyXML row, and its children are not
// visited, so each misspelling produces one problem and not one per descendant.
void CheckSettings(const TiXmlElement& parent, const std::string& prefix, const std::vector<std::string>& known,
                   const std::string& file, const std::string& component, Problems& problems) {
  for (const TiXmlElement* child = parent.FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    const std::string path = prefix + child->ValueStr();
    if (std::find(known.begin(), known.end(), path) == known.end()) {
      problems.push_back(file + ": <" + component + "> has no setting element <" + path + "> (line " +
                         std::to_string(child->Row()) + ")");
      continue;
    }
    // Only a known element is descended into, with its own path plus "/" as the prefix for its
    // children.
    CheckSettings(*child, path + "/", known, file, component, problems);
  }
}

// True only when the whole text looks like one file path. It must contain no space, tab or newline
// and must end in a listed extension, with at least one character before that extension. A bare
// ".xml" therefore does not count, and the comparison is case-sensitive.
bool HasContentExtension(const std::string& text) {
  static const std::array<const char*, 13> kExtensions = {
      ".xml", ".obj", ".mtl", ".png", ".jpg", ".bmp", ".dds", ".tga", ".cso", ".mp3", ".wav", ".spritefont", ".sprite"};
  if (text.find_first_of(" \t\n") != std::string::npos) return false;
  return std::any_of(kExtensions.begin(), kExtensions.end(), [&text](const char* extension) {
    const std::string ending(extension);
    return text.size() > ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
  });
}

// Walks the tree depth-first and records every attribute value and element text that
// HasContentExtension accepts. `path` grows from the root tag, for example "Actor/MeshComponent",
// and an attribute is recorded as "Actor/MeshComponent@file".
void CollectNamedFiles(const TiXmlElement& element, const std::string& path, const std::string& file,
                       std::vector<NamedFile>& files) {
  for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute != nullptr;
       attribute = attribute->Next()) {
    if (HasContentExtension(attribute->ValueStr())) {
      files.push_back({attribute->ValueStr(), file, path + "@" + attribute->Name()});
    }
  }
  // GetText yields null when the element has no leading text, so an element that holds only child
  // elements adds nothing here.
  if (const char* text = element.GetText(); text != nullptr && HasContentExtension(text)) {
    files.push_back({text, file, path});
  }
  for (const TiXmlElement* child = element.FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    CollectNamedFiles(*child, path + "/" + child->ValueStr(), file, files);
  }
}

}  // namespace

// Each child of `actor` is a component tag. SettingElements returns null for a tag the factory has
// no reader for, and that is reported as an unknown component. The settings under a known tag are
// then checked from an empty prefix, so their paths are relative to the component.
void CheckActorElement(const ActorFactory& factory, const TiXmlElement& actor, const std::string& file,
                       Problems& problems) {
  for (const TiXmlElement* component = actor.FirstChildElement(); component != nullptr;
       component = component->NextSiblingElement()) {
    const std::vector<std::string>* known = factory.SettingElements(component->ValueStr());
    if (known == nullptr) {
      problems.push_back(file + ": no component is called <" + component->ValueStr() + "> (line " +
                         std::to_string(component->Row()) + ")");
      continue;
    }
    CheckSettings(*component, "", *known, file, component->ValueStr(), problems);
  }
}

std::vector<NamedFile> NamedFiles(const TiXmlElement& root, const std::string& file) {
  std::vector<NamedFile> files;
  // The root's own tag starts every recorded path, so the paths read like
  // "Actor/SmokeComponent/AtlasName".
  CollectNamedFiles(root, root.ValueStr(), file, files);
  return files;
}

std::optional<ShaderStage> DeclaredStageOf(const std::string& source) {
  // Any DeclaredStage other than the three the renderer draws with falls to the default case and
  // yields no stage.
  switch (StageDeclaredBy(source)) {
    case DeclaredStage::Vertex: return ShaderStage::Vertex;
    case DeclaredStage::Geometry: return ShaderStage::Geometry;
    case DeclaredStage::Pixel: return ShaderStage::Pixel;
    default: return std::nullopt;
  }
}

std::optional<ShaderStage> StageOfElement(const std::string& elementName) {
  if (elementName == "VertexShader") return ShaderStage::Vertex;
  if (elementName == "GeometryShader") return ShaderStage::Geometry;
  if (elementName == "PixelShader") return ShaderStage::Pixel;
  return std::nullopt;
}

}  // namespace content_check

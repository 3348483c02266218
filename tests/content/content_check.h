#pragma once
// The checks the content must pass, as functions that collect problems rather
// than stop at the first: each problem is one line naming the file and the
// element or file at fault, so that a failing run lists everything to mend.
#include <optional>
#include <string>
#include <vector>

#include "platform/d3d11/shader_conventions.h"

class ActorFactory;
class TiXmlElement;

namespace content_check {

using Problems = std::vector<std::string>;

// Every child of the actor element must be a component tag the factory has a
// reader for, and every element below a component one of the setting elements
// that reader knows. `file` names the file the element came from.
void CheckActorElement(const ActorFactory& factory, const TiXmlElement& actor, const std::string& file,
                       Problems& problems);

// A file path named in content: an element's text or an attribute's value that
// ends in one of the content's file extensions.
struct NamedFile {
  std::string path;
  std::string namedBy;  // the XML file
  std::string element;  // the element's path from the root, "Actor/SmokeComponent/AtlasName"
};
std::vector<NamedFile> NamedFiles(const TiXmlElement& root, const std::string& file);

// The stage a shader object's "#pragma shader_stage(...)" declares; none when
// it declares none or one the renderer does not know.
std::optional<ShaderStage> DeclaredStageOf(const std::string& source);
// The stage the element naming a shader object asks for ("VertexShader",
// "GeometryShader", "PixelShader"); none for other elements.
std::optional<ShaderStage> StageOfElement(const std::string& elementName);

}  // namespace content_check

/*
 * Vertex-input semantics map to fixed GLSL attribute locations through one constant table.
 * LocationOfSemantic matches a Direct3D name without regard to case and accepts only semantic
 * index 0. SemanticOfInputName matches a GLSL input name exactly.
 */
#include "platform/d3d11/semantic_location.h"

#include <array>
#include <cctype>

namespace {

// Locations run 0 to 6 in table order, one per semantic.
constexpr std::array kSemantics{
    SemanticLocation{"POSITION", 0}, SemanticLocation{"COLOR", 1},   SemanticLocation{"TEXCOORD", 2},
    SemanticLocation{"NORMAL", 3},   SemanticLocation{"TANGENT", 4}, SemanticLocation{"SIZE", 5},
    SemanticLocation{"TTL", 6},
};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Each char goes through unsigned char because toupper of a negative value is undefined; so
    // "texcoord" matches "TEXCOORD".
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::span<const SemanticLocation> SemanticLocations() { return kSemantics; }

std::optional<UINT> LocationOfSemantic(std::string_view name, UINT semanticIndex) {
  if (semanticIndex != 0) return std::nullopt;
  for (const SemanticLocation& semantic : kSemantics) {
    if (EqualIgnoringCase(semantic.name, name)) return semantic.location;
  }
  return std::nullopt;
}

const SemanticLocation* SemanticOfInputName(std::string_view inputName) {
  for (const SemanticLocation& semantic : kSemantics) {
    if (inputName == semantic.name) return &semantic;
  }
  return nullptr;
}

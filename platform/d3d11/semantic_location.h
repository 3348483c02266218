#pragma once
// The fixed table from a vertex-input semantic to its GLSL attribute location.
// Every vertex shader names its inputs after these semantics, so an input
// layout built for one shader feeds any shader reading the same semantics.
#include <optional>
#include <span>
#include <string_view>

#include "platform/win32/win_types.h"

struct SemanticLocation {
  const char* name;  // also the GLSL input name
  UINT location;
};

// Every semantic the layer knows, semantic index 0 each.
std::span<const SemanticLocation> SemanticLocations();

// The location of a semantic (name compared without regard to case, as
// Direct3D does); empty for an unknown semantic or an index other than 0.
std::optional<UINT> LocationOfSemantic(std::string_view name, UINT semanticIndex);

// The semantic a GLSL input name stands for (exact name); empty otherwise.
const SemanticLocation* SemanticOfInputName(std::string_view inputName);

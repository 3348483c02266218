#pragma once
// Reading the stage a shader source declares with `#pragma shader_stage(...)`.
#include <string_view>

enum class DeclaredStage { None, Vertex, Geometry, Pixel, Other };

// The first shader_stage pragma decides; `Other` for a stage this layer does
// not draw with (tessellation, compute) or a name it does not know.
DeclaredStage StageDeclaredBy(std::string_view source);

#pragma once
// The compiler's (or the layer's) explanation of the last shader or input
// layout that was refused, kept for debugging; empty after a success.
#include <string>

std::string LastShaderLog();

namespace d3d11_layer {
void RecordShaderLog(std::string log);
}  // namespace d3d11_layer

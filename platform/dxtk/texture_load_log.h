#pragma once
// The loader's explanation of the last texture file it refused on this thread
// (a DXGI format it does not read, a size past the limit asked for), kept for
// the program to pass on in its own words; empty after a success or when the
// HRESULT already says all there is.
#include <string>

std::string LastTextureLoadLog();

namespace dxtk_layer {
void RecordTextureLoadLog(std::string log);
}  // namespace dxtk_layer

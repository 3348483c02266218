#pragma once
// The machine's displays as DXGI describes them, read once from SDL when a
// factory is made: one adapter (the GL implementation) with one output per
// display, each with its modes.
#include <memory>
#include <string>
#include <vector>

#include "platform/d3d11/dxgi.h"

namespace d3d11_layer {

struct DisplayMode {
  UINT width;
  UINT height;
  UINT refreshRate;  // Hz, 0 when unknown
};

struct DisplayOutput {
  std::wstring name;
  RECT bounds;
  std::vector<DisplayMode> modes;  // ascending: width, then height, then refresh rate
};

struct DisplaySnapshot {
  bool hasAdapter = false;  // false without a display (no video driver)
  std::wstring adapterDescription;
  SIZE_T sharedSystemMemory = 0;
  std::vector<DisplayOutput> outputs;
};

std::shared_ptr<const DisplaySnapshot> TakeDisplaySnapshot();

// Whether a display format is one the outputs show modes in.
bool IsDisplayFormat(DXGI_FORMAT format);

}  // namespace d3d11_layer

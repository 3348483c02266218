#pragma once
// The machine's display adapters, listed once per process on first use and
// never changed afterwards. Without a DXGI factory the process ends (-1).
#include <vector>

#include "engine/d3d_renderer11/adapter_data.h"

std::vector<AdapterData>& GetAdapters();

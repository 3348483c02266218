/*
 * Describes one display of the snapshot and lists its modes in DXGI's two-call pattern. A call
 * with a null array asks for the count, and a second call fills the array.
 */
#include "platform/d3d11/dxgi_output.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <iterator>

namespace d3d11_layer {

DxgiOutput::DxgiOutput(std::shared_ptr<const DisplaySnapshot> snapshot, std::size_t index)
    : m_snapshot(std::move(snapshot)), m_index(index) {}

HRESULT DxgiOutput::GetDesc(DXGI_OUTPUT_DESC* desc) {
  if (desc == nullptr) return E_INVALIDARG;
  // m_index is in range because EnumOutputs creates outputs only for existing indexes.
  const DisplayOutput& output = m_snapshot->outputs[m_index];
  *desc = DXGI_OUTPUT_DESC{};
  std::wcsncpy(desc->DeviceName, output.name.c_str(), std::size(desc->DeviceName) - 1);
  desc->DesktopCoordinates = output.bounds;
  desc->AttachedToDesktop = TRUE;
  desc->Rotation = DXGI_MODE_ROTATION_IDENTITY;
  // The handle is the index plus one, so output 0 gets 1 and no output gets a null handle.
  desc->Monitor = reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(m_index + 1));
  return S_OK;
}

HRESULT DxgiOutput::GetDisplayModeList(DXGI_FORMAT format, UINT flags, UINT* numModes, DXGI_MODE_DESC* desc) {
  if (numModes == nullptr) return DXGI_ERROR_INVALID_CALL;
  if ((flags & ~(DXGI_ENUM_MODES_INTERLACED | DXGI_ENUM_MODES_SCALING)) != 0) return DXGI_ERROR_INVALID_CALL;
  // The displays show progressive modes only, so the interlaced flag adds none.
  const std::vector<DisplayMode>& modes = m_snapshot->outputs[m_index].modes;
  const UINT available = IsDisplayFormat(format) ? static_cast<UINT>(modes.size()) : 0;
  if (desc == nullptr) {
    *numModes = available;
    return S_OK;
  }
  // With 5 modes and room for 3, three are written, *numModes becomes 3 and MORE_DATA is returned.
  // With room for 8, five are written and S_OK is returned.
  const UINT written = std::min(*numModes, available);
  for (UINT i = 0; i < written; ++i) {
    desc[i] = DXGI_MODE_DESC{modes[i].width,
                             modes[i].height,
                             DXGI_RATIONAL{modes[i].refreshRate, 1},
                             format,
                             DXGI_MODE_SCANLINE_ORDER_PROGRESSIVE,
                             DXGI_MODE_SCALING_UNSPECIFIED};
  }
  const UINT asked = *numModes;
  *numModes = written;
  return asked < available ? DXGI_ERROR_MORE_DATA : S_OK;
}

}  // namespace d3d11_layer

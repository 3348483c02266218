#pragma once
// The Direct3D device that a suite of GPU tests shares.
#include <gtest/gtest.h>

#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"
#include "tests/platform/win32/test_display.h"

// The display is awaited first, as patiently as the tests await the real
// program; the device then holds a reference of its own to it. A failure says
// why: the display's reason here, the layer's on standard error.
inline ::testing::AssertionResult CreateTestDevice(Microsoft::WRL::ComPtr<ID3D11Device>& device,
                                                   Microsoft::WRL::ComPtr<ID3D11DeviceContext>& context) {
  ::testing::AssertionResult display = AcquireTestDisplay();
  if (!display) return display;
  const HRESULT hr = D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                                       &device, nullptr, &context);
  ReleaseSdlVideo();
  if (hr == S_OK) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no Direct3D device (is there GL 4.5 core?): HRESULT 0x" << std::hex
                                       << static_cast<unsigned long>(hr);
}

/*
 * Stands in for the renderer in engine tests: each call the engine makes either does nothing or is
 * recorded in a public field the test reads afterwards. Initialize keeps the window handle it is
 * given, and VPresent checks that same handle with IsWindow, so a test can tell whether frames
 * were presented after the window was destroyed.
 */
#pragma once
// A renderer that counts what the engine asks of it and notes whether the
// window was still there at each present.
#include <cstdint>
#include <vector>

#include "engine/app_window.h"
#include "engine/i_renderer.h"
#include "platform/win32/win_user.h"

class FakeRenderer : public IRenderer {
 public:
  // Passing false makes Initialize report failure while it still records the window.
  explicit FakeRenderer(bool startsUp = true) : m_startsUp(startsUp) {}

  bool Initialize(const AppWindow& window) override {
    m_window = window.GetHwnd();
    initializedWithWindow = IsWindow(m_window) != FALSE;
    return m_startsUp;
  }
  void VSetClearColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) override {
    clearColor = {r, g, b, a};
  }
  // Only the byte overload is recorded; float colours leave clearColor untouched.
  void VSetClearColor(float r, float g, float b, float a) override {}
  HRESULT VRestore() override {
    ++restores;
    return S_OK;
  }
  bool VPreRender() override { return true; }
  bool VPresent() override {
    presentsWithWindow.push_back(IsWindow(m_window) != FALSE);
    return true;
  }
  bool VPostRender() override { return true; }
  void VComputeLighting(const std::list<std::shared_ptr<LightNode>>& lights, int maximumLights) override {}
  void VSetWorldMatrix(const DirectX::XMFLOAT4X4* world) override {}
  void VSetViewMatrix(const DirectX::XMFLOAT4X4* view) override {}
  void VSetProjectionMatrix(const DirectX::XMFLOAT4X4* projection) override {}
  std::shared_ptr<RenderPassState> VBeginAlphaPass() override { return nullptr; }
  std::shared_ptr<RenderPassState> VBeginSkyPass() override { return nullptr; }

  bool initializedWithWindow = false;
  // Empty until the byte overload runs, then four entries: red, green, blue, alpha.
  std::vector<int> clearColor;
  int restores = 0;
  // One entry per present: whether the window still existed.
  std::vector<bool> presentsWithWindow;

 private:
  bool m_startsUp;
  HWND m_window = nullptr;
};

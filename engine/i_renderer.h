#pragma once
// The renderer as the engine and the views drive it: start on the window, set
// the clear colour, restore, and per frame begin, end and present.
#include <cstdint>

#include "platform/com/hresult.h"

class AppWindow;

class IRenderer {
 public:
  virtual ~IRenderer() = default;

  // False when the renderer cannot start on the window.
  virtual bool Initialize(const AppWindow& window) = 0;
  virtual void VSetClearColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) = 0;
  virtual void VSetClearColor(float r, float g, float b, float a) = 0;
  virtual HRESULT VRestore() = 0;
  // Begins a view's frame: the back buffer becomes the target and is cleared.
  virtual bool VPreRender() = 0;
  // Shows the frame; the engine calls it once per loop iteration, after every view.
  virtual bool VPresent() = 0;
  // Ends a view's frame.
  virtual bool VPostRender() = 0;
};

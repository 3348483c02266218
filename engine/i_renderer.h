#pragma once
// The renderer as the engine and the views drive it: start on the window, set
// the clear colour, restore, and per frame begin, end and present.
#include <cstdint>
#include <list>
#include <memory>

#include "platform/com/hresult.h"
#include "platform/math/directx_math.h"

class AppWindow;
class LightNode;
// Renderer state held while a group of nodes is drawn; opaque to its holders.
class RenderPassState;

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
  // The scene's light nodes, once per frame before the lights are collected.
  virtual void VComputeLighting(const std::list<std::shared_ptr<LightNode>>& lights, int maximumLights) = 0;
  // The scene graph's world matrix after every push and pop, the camera's view and projection.
  virtual void VSetWorldMatrix(const DirectX::XMFLOAT4X4* world) = 0;
  virtual void VSetViewMatrix(const DirectX::XMFLOAT4X4* view) = 0;
  virtual void VSetProjectionMatrix(const DirectX::XMFLOAT4X4* projection) = 0;
  // Held while the transparent nodes, and the sky group, are drawn.
  virtual std::shared_ptr<RenderPassState> VBeginAlphaPass() = 0;
  virtual std::shared_ptr<RenderPassState> VBeginSkyPass() = 0;
};

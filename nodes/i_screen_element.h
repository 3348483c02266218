#pragma once
// One layer of what a human view draws: the scene, a menu window, a debug
// window. A view draws its visible elements from the lowest draw order up and
// offers them window messages from the highest down.
#include "platform/com/hresult.h"
#include "platform/win32/win_types.h"

class IScreenElement {
 public:
  virtual ~IScreenElement() = default;

  virtual HRESULT VRestore() = 0;
  virtual HRESULT VLoseDevice() = 0;
  virtual HRESULT VRender(double totalSeconds, float elapsedSeconds) = 0;
  virtual void VUpdate(float elapsedSeconds) = 0;

  virtual int VGetDrawOrder() const = 0;
  virtual void VSetDrawOrder(int drawOrder) = 0;

  virtual bool VIsVisible() const = 0;
  virtual void VSetShown(bool shown) = 0;

  // Non-zero when the element consumed the message.
  virtual LRESULT VHandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

  // Lower draw orders are drawn first, so higher ones end up on top.
  virtual bool operator<(const IScreenElement& other) const { return VGetDrawOrder() < other.VGetDrawOrder(); }
};

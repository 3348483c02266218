#pragma once
// One piece of pipeline state or one GPU buffer, created once from the device,
// that binds itself to a device context on request.
#include "platform/d3d11/d3d11.h"

class Bindable {
 public:
  virtual void Bind(ID3D11DeviceContext* context) = 0;
  virtual ~Bindable() = default;
};

#pragma once
// A buffer of Vertex records, bound to input slot 0 with stride 60.
#include <vector>

#include "bindable/bindable.h"
#include "graphics/vertex.h"
#include "platform/com/com_ptr.h"

class VertexBufferBindable : public Bindable {
 public:
  // Throws COMException when the device refuses the buffer (no vertices included).
  VertexBufferBindable(ID3D11Device* device, const std::vector<Vertex>& vertices);

  void Bind(ID3D11DeviceContext* context) override;

 private:
  UINT m_stride = sizeof(Vertex);
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_vertexBuffer;
};

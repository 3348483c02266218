#pragma once
// A buffer of 32-bit indices; its count is the count of the indexed draw.
#include <vector>

#include "bindable/bindable.h"
#include "platform/com/com_ptr.h"

class IndexBufferBindable : public Bindable {
 public:
  // Throws COMException when the device refuses the buffer (no indices included).
  IndexBufferBindable(ID3D11Device* device, const std::vector<DWORD>& indices);

  void Bind(ID3D11DeviceContext* context) override;
  UINT GetCount() const { return m_count; }

 private:
  UINT m_count = 0;
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_indexBuffer;
};

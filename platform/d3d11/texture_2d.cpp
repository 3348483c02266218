/*
 * A texture either wraps a GL texture or, when staging, keeps every subresource in one CPU buffer,
 * each block tightly packed. Locate derives offsets and pitches from the format. Map hands out
 * pointers into that buffer, with one mapped flag per subresource. CopyFrom moves pixels between
 * GPU and staging textures in any combination, through GL reads and uploads.
 */
#include "platform/d3d11/texture_2d.h"

#include <cstring>

#include "platform/d3d11/format_info.h"

namespace d3d11_layer {

Texture2D::Texture2D(std::shared_ptr<const DeviceLink> link, const D3D11_TEXTURE2D_DESC& desc,
                     std::unique_ptr<gl_backend::GlTexture> gl)
    : DeviceChild(std::move(link)), m_desc(desc), m_gl(std::move(gl)) {}

Texture2D::Texture2D(std::shared_ptr<const DeviceLink> link, const D3D11_TEXTURE2D_DESC& desc,
                     const D3D11_SUBRESOURCE_DATA* initialData)
    : DeviceChild(std::move(link)), m_desc(desc) {
  // Locating the index one past the last subresource yields the end offset, which is the whole
  // buffer size.
  const Subresource end = Locate(SubresourceCount());
  m_memory.resize(end.offset);
  m_mapped.assign(SubresourceCount(), false);
  // When given, initialData must hold one entry per subresource, in the same index order.
  if (initialData == nullptr) return;
  for (UINT index = 0; index < SubresourceCount(); ++index) {
    const Subresource sub = Locate(index);
    // The row count is recovered as depthPitch over rowPitch. Each row is copied on its own
    // because the caller's SysMemPitch may be wider than the packed row.
    const UINT rows = sub.depthPitch / sub.rowPitch;
    const auto* source = static_cast<const std::uint8_t*>(initialData[index].pSysMem);
    for (UINT row = 0; row < rows; ++row) {
      std::memcpy(m_memory.data() + sub.offset + static_cast<std::size_t>(row) * sub.rowPitch,
                  source + static_cast<std::size_t>(row) * initialData[index].SysMemPitch, sub.rowPitch);
    }
  }
}

Texture2D::Subresource Texture2D::Locate(UINT subresource) const {
  const FormatInfo& format = *FindFormat(m_desc.Format);
  std::size_t offset = 0;
  // The loop sums the depthPitch of every earlier subresource; callers pass at most
  // SubresourceCount(), as the constructor does for the end.
  for (UINT index = 0;; ++index) {
    // The level varies fastest: with 3 levels, index 4 is level 1 of layer 1 and follows the three
    // blocks of layer 0 and level 0 of layer 1.
    const UINT level = index % m_desc.MipLevels;
    const UINT rowPitch = RowPitchOf(format, MipDimension(m_desc.Width, level));
    const UINT depthPitch = rowPitch * RowCountOf(format, MipDimension(m_desc.Height, level));
    if (index == subresource) return Subresource{offset, rowPitch, depthPitch};
    offset += depthPitch;
  }
}

void Texture2D::GetType(D3D11_RESOURCE_DIMENSION* dimension) {
  if (dimension != nullptr) *dimension = D3D11_RESOURCE_DIMENSION_TEXTURE2D;
}

void Texture2D::GetDesc(D3D11_TEXTURE2D_DESC* desc) {
  if (desc != nullptr) *desc = m_desc;
}

HRESULT Texture2D::Map(UINT subresource, D3D11_MAP mapType, D3D11_MAPPED_SUBRESOURCE* mapped) {
  // Only staging textures are mapped; dynamic textures are not built here.
  if (!IsStaging() || subresource >= SubresourceCount() || m_mapped[subresource]) return E_INVALIDARG;
  const bool reads = mapType == D3D11_MAP_READ || mapType == D3D11_MAP_READ_WRITE;
  const bool writes = mapType == D3D11_MAP_WRITE || mapType == D3D11_MAP_READ_WRITE;
  if (!reads && !writes) return E_INVALIDARG;
  // Each direction needs its CPU access flag; READ_WRITE needs both.
  if (reads && (m_desc.CPUAccessFlags & D3D11_CPU_ACCESS_READ) == 0) return E_INVALIDARG;
  if (writes && (m_desc.CPUAccessFlags & D3D11_CPU_ACCESS_WRITE) == 0) return E_INVALIDARG;
  const Subresource sub = Locate(subresource);
  // A second Map of the same subresource is refused until Unmap clears this flag.
  m_mapped[subresource] = true;
  if (mapped != nullptr) *mapped = D3D11_MAPPED_SUBRESOURCE{m_memory.data() + sub.offset, sub.rowPitch, sub.depthPitch};
  return S_OK;
}

void Texture2D::Unmap(UINT subresource) {
  if (IsStaging() && subresource < SubresourceCount()) m_mapped[subresource] = false;
}

void Texture2D::CopyFrom(const Texture2D& source) {
  if (m_gl != nullptr && source.m_gl != nullptr) {
    m_gl->CopyFrom(*source.m_gl);
    return;
  }
  // Between two staging textures the whole buffer is copied, which relies on the size and format
  // matching.
  if (m_gl == nullptr && source.m_gl == nullptr) {
    m_memory = source.m_memory;
    return;
  }
  // Mixed kinds go subresource by subresource, with the level and layer taken from the index as in
  // Locate.
  for (UINT index = 0; index < SubresourceCount(); ++index) {
    const UINT level = index % m_desc.MipLevels;
    const UINT layer = index / m_desc.MipLevels;
    if (m_gl == nullptr) {
      const Subresource sub = Locate(index);
      // A staging destination reads back from GL straight into its packed block, at its own row
      // pitch.
      source.m_gl->Read(level, layer, m_memory.data() + sub.offset, sub.rowPitch);
    } else {
      const Subresource sub = source.Locate(index);
      m_gl->Upload(level, layer, source.m_memory.data() + sub.offset, sub.rowPitch);
    }
  }
}

}  // namespace d3d11_layer

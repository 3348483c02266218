#pragma once
// A texture resource with the view the pipelines bind and its role in a
// material. Made from an image file (shared per device and path through TextureCache),
// from compressed image bytes in memory, or from colour data. What cannot be
// loaded becomes a grey 1x1 texture, so drawing goes on, and is said once on
// standard error with the file and the reason.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/color.h"
#include "graphics/texture_type.h"
#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"

class MaterialTexture {
 public:
  // The longest side of a texture loaded from a file or a model: this game's
  // budget, below Direct3D 11's largest side of 16384, as one image of 16384 x
  // 16384 alone would fill a gigabyte. A longer image is refused from its
  // header and drawn grey.
  static constexpr std::size_t kMaxSide = 4096;
  static_assert(kMaxSide <= D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION);
  // What is said to stand in for a texture that cannot be loaded, unless the
  // caller draws it another way.
  static constexpr const char* kGreyInstead = "drawn plain grey instead";

  // Empty references, type 18.
  MaterialTexture() = default;
  // The file at `path` with type 18.
  MaterialTexture(ID3D11Device* device, const std::string& path, int mipCount);
  // The file at `path`: ".DDS" in any case goes to the DDS loader, every other
  // file to the image loader, each with a generated mip chain. A missing or
  // unreadable file gives the grey texture and no cache entry. `mipCount` does
  // not change the result. `namedBy` (a material of a model) goes with what is
  // said, and `instead` says what the reader sees in the texture's place.
  MaterialTexture(ID3D11Device* device, const std::string& path, int type, int mipCount,
                  const std::string& namedBy = {}, const std::string& instead = kGreyInstead);
  // A 1x1 texture of `color`.
  MaterialTexture(ID3D11Device* device, const Color* color, int type, int mipCount);
  // Compressed image-file bytes (an embedded texture). Bytes that do not decode
  // give the grey texture.
  MaterialTexture(ID3D11Device* device, const std::uint8_t* data, std::size_t size, int type);
  // `width` x `height` texels of colour data, row after row.
  MaterialTexture(ID3D11Device* device, const Color* colorData, unsigned width, unsigned height, int type,
                  int mipCount);

  MaterialTexture(const MaterialTexture&) = default;
  MaterialTexture(MaterialTexture&&) = default;
  MaterialTexture& operator=(const MaterialTexture& other);
  MaterialTexture& operator=(MaterialTexture&&) = default;

  ID3D11ShaderResourceView* GetTextureResourceView() const { return m_textureView.Get(); }
  // For PSSetShaderResources with a count of 1.
  ID3D11ShaderResourceView* const* GetTextureResourceViewAddress() const { return m_textureView.GetAddressOf(); }
  int GetType() const { return m_type; }
  // True when the grey texture stands in for a file or bytes that could not be loaded.
  bool IsFallback() const { return m_fallback; }

  void Initialize1x1ColorTexture(ID3D11Device* device, const Color* color, int type, int mipCount);
  // Throws COMException when the device refuses the texture or its view. A
  // nonzero `mipCount` asks for that many levels (-1: all), generated from level 0.
  void InitializeTextureMaterial(ID3D11Device* device, const Color* colorData, unsigned width, unsigned height,
                                 int type, int mipCount);

 private:
  void LoadFile(ID3D11Device* device, const std::string& path, const std::string& namedBy,
                const std::string& instead);

  Microsoft::WRL::ComPtr<ID3D11Resource> m_texture;
  Microsoft::WRL::ComPtr<ID3D11ShaderResourceView> m_textureView;
  int m_type = TextureType_Other;
  bool m_fallback = false;
};

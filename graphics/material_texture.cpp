/*
 * Builds a GPU texture and shader resource view for a material from a file, from image bytes in
 * memory, or from a block of colours. Loading a file checks that it exists and reuses a cached
 * texture for the same device and path. Otherwise it picks the DDS or WIC loader by extension and
 * caches what loads. A file or embedded image that fails is reported as a content notice and
 * replaced by a 1x1 MissingFileColor texture with m_fallback set. Colour textures can get a mip
 * chain generated on the device and throw COMException on failure.
 */
#include "graphics/material_texture.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/com_exception.h"
#include "engine/content_notice.h"
#include "foundation/string_helpers.h"
#include "graphics/texture_cache.h"
#include "platform/dxtk/dds_texture_loader.h"
#include "platform/dxtk/texture_load_log.h"
#include "platform/dxtk/wic_texture_loader.h"

using Microsoft::WRL::ComPtr;

namespace {

std::string UpperCaseExtension(const std::string& path) {
  // Only the last extension is kept, upper-cased: "a/b.tex.dds" gives ".DDS" and a name without
  // one gives "". Bytes go through unsigned char so toupper is defined for any value.
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension;
}

// Why a loader refused a texture, in a content author's words.
std::string Reason(HRESULT hr) {
  if (hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) return "not a regular file";
  if (hr == HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED)) {
    return "larger than " + std::to_string(MaterialTexture::kMaxSide) +
           " texels a side, the largest texture the game loads, or of a kind it does not load";
  }
  if (hr == WINCODEC_ERR_COMPONENTNOTFOUND) return "not an image file the game reads";
  // ERROR_HANDLE_EOF: the header promises more data than the file holds.
  constexpr DWORD kErrorHandleEof = 38;
  if (hr == HRESULT_FROM_WIN32(ERROR_INVALID_DATA)) return "broken or cut short";
  if (hr == HRESULT_FROM_WIN32(kErrorHandleEof)) return "cut short: it holds less than its header says";
  if (hr == E_OUTOFMEMORY) return "too large for the memory left";
  // Any other code is shown in hex, e.g. E_FAIL gives "not loaded (error 0x80004005)".
  char code[16];
  std::snprintf(code, sizeof(code), "0x%08X", static_cast<unsigned>(hr));
  return std::string("not loaded (error ") + code + ")";
}

// `instead` is what the reader sees in the texture's place; `namedBy` says
// where the content named the texture, when that is known.
void SayReplaced(const std::string& what, const std::string& why, const std::string& instead,
                 const std::string& namedBy = {}) {
  // The notice reads "what: why; instead", with " (namedBy)" appended when namedBy is given.
  ContentNotice(what + ": " + why + "; " + instead + (namedBy.empty() ? "" : " (" + namedBy + ")"));
}

// Levels of a full chain down to 1x1.
UINT FullMipCount(unsigned width, unsigned height) {
  UINT levels = 1;
  // Counts the longer side down to 1, e.g. 256x64 loops on 256 down to 2 eight times on top of the
  // initial 1, giving 9 levels; 1x1 gives 1.
  for (unsigned size = std::max(width, height); size > 1; size /= 2) ++levels;
  return levels;
}

}  // namespace

MaterialTexture::MaterialTexture(ID3D11Device* device, const std::string& path, int mipCount)
    : MaterialTexture(device, path, TextureType_Other, mipCount) {}

MaterialTexture::MaterialTexture(ID3D11Device* device, const std::string& path, int type, int mipCount,
                                 const std::string& namedBy, const std::string& instead)
    : m_type(type) {
  LoadFile(device, path, namedBy, instead);
}

MaterialTexture::MaterialTexture(ID3D11Device* device, const Color* color, int type, int mipCount) {
  Initialize1x1ColorTexture(device, color, type, mipCount);
}

MaterialTexture::MaterialTexture(ID3D11Device* device, const std::uint8_t* data, std::size_t size, int type)
    : m_type(type) {
  const HRESULT hr = DirectX::CreateWICTextureFromMemory(device, data, size, m_texture.GetAddressOf(),
                                                         m_textureView.GetAddressOf(), kMaxSide);
  // An embedded image comes from a model file: damaged bytes must not end the
  // program, so they are drawn grey like a file that cannot be read.
  if (FAILED(hr)) {
    SayReplaced("A texture embedded in a model", Reason(hr), kGreyInstead);
    // The replacement has a single level, and m_fallback is set only afterwards because the
    // initialiser clears it.
    Initialize1x1ColorTexture(device, &MissingFileColor, type, 0);
    m_fallback = true;
  }
}

MaterialTexture::MaterialTexture(ID3D11Device* device, const Color* colorData, unsigned width, unsigned height,
                                 int type, int mipCount) {
  InitializeTextureMaterial(device, colorData, width, height, type, mipCount);
}

MaterialTexture& MaterialTexture::operator=(const MaterialTexture& other) {
  if (this == &other) return *this;
  // The COM pointers are shared rather than the texture copied, so both objects draw the same GPU
  // texture.
  m_texture = other.m_texture;
  m_textureView = other.m_textureView;
  m_type = other.m_type;
  m_fallback = other.m_fallback;
  return *this;
}

void MaterialTexture::LoadFile(ID3D11Device* device, const std::string& path, const std::string& namedBy,
                               const std::string& instead) {
  // Reports the path, the reason and where the texture was named, then puts a 1x1 MissingFileColor
  // texture of this object's type in its place.
  const auto fallBack = [&](const std::string& why) {
    SayReplaced("Texture \"" + path + "\"", why, instead, namedBy);
    Initialize1x1ColorTexture(device, &MissingFileColor, m_type, 0);
    m_fallback = true;
  };
  std::error_code error;
  // The error_code form never throws, and a status that cannot be read counts as no file.
  if (!std::filesystem::exists(std::filesystem::status(path, error))) {
    fallBack("no such file");
    return;
  }
  const std::string extension = UpperCaseExtension(path);

  // A hit reuses the texture and view loaded before for this device and path, skipping the decode;
  // m_fallback stays false.
  if (const TextureCacheEntry* cached = FindCachedTexture(device, path)) {
    m_texture = cached->first;
    m_textureView = cached->second;
    return;
  }

  std::wstring widePath;
  try {
    // ToWide throws range_error for bytes that are not UTF-8, which this catch turns into a
    // replacement texture.
    widePath = ToWide(path);
  } catch (const std::range_error&) {
    // A name that is not UTF-8 cannot be opened under its own name.
    fallBack("its name is not UTF-8");
    return;
  }
  ComPtr<ID3D11DeviceContext> context;
  if (device != nullptr) device->GetImmediateContext(&context);
  // Render-target binding goes with GENERATE_MIPS so that the loaders can fill the lower levels on
  // the device context.
  constexpr UINT kBindFlags = D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET;
  HRESULT hr;
  // The DDS loader can say which kind of file it does not read; the HRESULT alone cannot.
  std::string loaderWhy;
  if (extension == ".DDS") {
    hr =
        DirectX::CreateDDSTextureFromFileEx(device, context.Get(), widePath.c_str(), kMaxSide, D3D11_USAGE_DEFAULT,
                                            kBindFlags, 0, D3D11_RESOURCE_MISC_GENERATE_MIPS, false,
                                            m_texture.ReleaseAndGetAddressOf(), m_textureView.ReleaseAndGetAddressOf());
    if (FAILED(hr)) loaderWhy = LastTextureLoadLog();
  } else {
    hr = DirectX::CreateWICTextureFromFileEx(device, context.Get(), widePath.c_str(), kMaxSide, D3D11_USAGE_DEFAULT,
                                             kBindFlags, 0, D3D11_RESOURCE_MISC_GENERATE_MIPS,
                                             DirectX::WIC_LOADER_DEFAULT, m_texture.ReleaseAndGetAddressOf(),
                                             m_textureView.ReleaseAndGetAddressOf());
  }
  if (FAILED(hr)) {
    // The DDS loader's own words take precedence over the generic reason for the code.
    fallBack(loaderWhy.empty() ? Reason(hr) : loaderWhy);
    return;
  }
  // Only loads that succeed are cached, so a failed path is tried and reported again on each use.
  CacheTexture(device, path, TextureCacheEntry(m_texture, m_textureView));
}

void MaterialTexture::Initialize1x1ColorTexture(ID3D11Device* device, const Color* color, int type, int mipCount) {
  InitializeTextureMaterial(device, color, 1, 1, type, mipCount);
}

void MaterialTexture::InitializeTextureMaterial(ID3D11Device* device, const Color* colorData, unsigned width,
                                                unsigned height, int type, int mipCount) {
  m_type = type;
  m_texture = nullptr;
  m_textureView = nullptr;
  // Any texture held before is released and m_fallback is cleared, so callers must mark a fallback
  // only after this returns.
  m_fallback = false;

  const bool generateMips = mipCount != 0;
  UINT levels = 1;
  // A count of 0 gives one level with no generation, a negative count gives a full chain, and a
  // positive count gives that many levels, e.g. -1 for 4x4 gives 3.
  if (generateMips) levels = mipCount < 0 ? FullMipCount(width, height) : static_cast<UINT>(mipCount);

  D3D11_TEXTURE2D_DESC desc{};
  desc.Width = width;
  desc.Height = height;
  desc.MipLevels = levels;
  desc.ArraySize = 1;
  desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  desc.SampleDesc = {1, 0};
  desc.Usage = D3D11_USAGE_DEFAULT;
  desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
  desc.CPUAccessFlags = 0;
  desc.MiscFlags = 0;
  if (generateMips) {
    // The device fills lower levels only of a texture it may render into.
    desc.BindFlags |= D3D11_BIND_RENDER_TARGET;
    desc.MiscFlags = D3D11_RESOURCE_MISC_GENERATE_MIPS;
  }

  // Level 0 holds the colours; lower levels start blank and are generated below.
  std::vector<D3D11_SUBRESOURCE_DATA> initial(levels);
  std::vector<Color> blank;
  // blank holds a full level 0's worth of colours, which is enough for every smaller level, and is
  // made only when there is more than one level.
  if (levels > 1) blank.resize(static_cast<std::size_t>(width) * height);
  for (UINT level = 0; level < levels; ++level) {
    const unsigned levelWidth = std::max(1u, width >> level);
    // Each level's row pitch follows its own width, halved per level down to 1, e.g. width 8 at
    // level 2 is 2 colours wide.
    initial[level] = D3D11_SUBRESOURCE_DATA{level == 0 ? static_cast<const void*>(colorData) : blank.data(),
                                            levelWidth * static_cast<UINT>(sizeof(Color)), 0};
  }

  ComPtr<ID3D11Texture2D> texture;
  // Without colour data the texture is created with no initial contents.
  HRESULT hr = device->CreateTexture2D(&desc, colorData != nullptr ? initial.data() : nullptr, &texture);
  if (FAILED(hr)) {
    throw COMException(hr, "Failed to initialize texture from color data.", __FILE__,
                       "MaterialTexture::InitializeTextureMaterial", __LINE__);
  }
  m_texture = texture;

  D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc{};
  viewDesc.Format = desc.Format;
  viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
  viewDesc.Texture2D.MostDetailedMip = 0;
  // -1 makes the view cover every level from MostDetailedMip down.
  viewDesc.Texture2D.MipLevels = static_cast<UINT>(-1);
  hr = device->CreateShaderResourceView(m_texture.Get(), &viewDesc, &m_textureView);
  if (FAILED(hr)) {
    throw COMException(hr, "Failed to create shader resource view from color data.", __FILE__,
                       "MaterialTexture::InitializeTextureMaterial", __LINE__);
  }

  if (generateMips) {
    ComPtr<ID3D11DeviceContext> context;
    device->GetImmediateContext(&context);
    // Fills the lower levels from level 0, replacing the blank contents they were created with.
    context->GenerateMips(m_textureView.Get());
  }
}

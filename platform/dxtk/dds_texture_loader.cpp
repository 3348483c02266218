/*
 * Loads a DDS texture in four steps: it reads the file into a local byte vector, parses it with
 * DdsFile::Parse, applies this call's own limits, and hands TextureBuilder::Create an image whose
 * subresource pointers point into that vector. Those pointers stay valid only while `bytes` lives,
 * so the texture is built before the function returns. Each refusal records its reason in the
 * texture load log, and the log is cleared at the start so a success leaves no reason behind.
 */
#include "platform/dxtk/dds_texture_loader.h"

#include <new>
#include <string>
#include <vector>

#include "platform/dxtk/dds_file.h"
#include "platform/dxtk/file_bytes.h"
#include "platform/dxtk/texture_builder.h"
#include "platform/dxtk/texture_load_log.h"

namespace DirectX {

HRESULT CreateDDSTextureFromFileEx(ID3D11Device* device, ID3D11DeviceContext* context, const wchar_t* fileName,
                                   std::size_t maxsize, D3D11_USAGE usage, unsigned int bindFlags,
                                   unsigned int cpuAccessFlags, unsigned int miscFlags, bool forceSRGB,
                                   ID3D11Resource** texture, ID3D11ShaderResourceView** textureView) noexcept {
  // Both outputs are nulled before any check, so every failure path leaves them null.
  if (texture != nullptr) *texture = nullptr;
  if (textureView != nullptr) *textureView = nullptr;
  dxtk_layer::RecordTextureLoadLog({});
  if (device == nullptr || fileName == nullptr || (texture == nullptr && textureView == nullptr)) {
    return E_INVALIDARG;
  }
  try {
    std::vector<std::uint8_t> bytes;
    HRESULT result = FileBytes::Read(fileName, bytes);
    if (FAILED(result)) return result;
    DdsImage dds;
    std::string why;
    result = DdsFile::Parse(bytes.data(), bytes.size(), dds, &why);
    // refuse moves `why` into the log; failures that set no reason record an empty one.
    const auto refuse = [&why](HRESULT failure) {
      dxtk_layer::RecordTextureLoadLog(std::move(why));
      return failure;
    };
    if (FAILED(result)) return refuse(result);

    // A maxsize of 0 falls back to kMaxDimension. A maxsize larger than that changes nothing,
    // since Parse has already refused larger images.
    const std::size_t limit = maxsize == 0 ? DdsFile::kMaxDimension : maxsize;
    if (dds.width > limit || dds.height > limit) {
      why = std::to_string(dds.width) + " x " + std::to_string(dds.height) + " texels, larger than the " +
            std::to_string(limit) + " a side asked for";
      return refuse(HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED));
    }
    // One cube per texture: the views this layer makes have no cube arrays.
    if (dds.isCubeMap && dds.arraySize != 6) {
      // arraySize counts faces here, so 12 is reported as 2 cube maps.
      why = "an array of " + std::to_string(dds.arraySize / 6) + " cube maps, where one is read";
      return refuse(HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED));
    }

    TextureImage image;
    image.format = dds.format;
    image.width = dds.width;
    image.height = dds.height;
    image.mipLevels = dds.mipLevels;
    image.arraySize = dds.arraySize;
    image.isCubeMap = dds.isCubeMap;
    for (const DdsSubresource& sub : dds.subresources) {
      // A slice pitch of 0 is passed because each entry is one 2D subresource; the row pitch comes
      // from the parse.
      image.subresources.push_back(D3D11_SUBRESOURCE_DATA{bytes.data() + sub.offset, sub.rowPitch, 0});
    }
    const TextureRequest request{usage, bindFlags, cpuAccessFlags, miscFlags, forceSRGB};
    return TextureBuilder::Create(device, context, image, request, texture, textureView);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace DirectX

#pragma once
// Textures loaded from files, by the device that made them and the path exactly
// as the caller gave it, shared by every MaterialTexture of that device and
// path. A view belongs to its device: another device (a second window, a
// device made again after a loss, the next test of a process) loads the file
// for itself. Entries are added after each successful load and stay until the
// process ends or, once their device is gone, until the next load drops them;
// failed loads and fallback textures never enter.
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"

using TextureCacheEntry =
    std::pair<Microsoft::WRL::ComPtr<ID3D11Resource>, Microsoft::WRL::ComPtr<ID3D11ShaderResourceView>>;
using TextureCacheKey = std::pair<ID3D11Device*, std::string>;

struct TextureCacheKeyHash {
  std::size_t operator()(const TextureCacheKey& key) const {
    return std::hash<std::string>()(key.second) ^ (std::hash<const void*>()(key.first) * 31u);
  }
};

extern std::unordered_map<TextureCacheKey, TextureCacheEntry, TextureCacheKeyHash> TextureCache;

// The cached entry of `device` and `path`, or null. An entry whose view no
// longer answers to `device` (the device it was made on is gone and a new one
// took its address) is dropped and not returned.
const TextureCacheEntry* FindCachedTexture(ID3D11Device* device, const std::string& path);
// Enters a loaded texture, first dropping every entry whose device is gone.
void CacheTexture(ID3D11Device* device, const std::string& path, TextureCacheEntry entry);

/*
 * Keeps the process-wide texture map keyed by device and path. FindCachedTexture answers lookups
 * and evicts a hit whose owner does not match. CacheTexture prunes ownerless entries before it
 * stores the new one.
 */
#include "graphics/texture_cache.h"

#include <iterator>

std::unordered_map<TextureCacheKey, TextureCacheEntry, TextureCacheKeyHash> TextureCache;

namespace {

// The device the entry's view was made on, null once that device is gone.
ID3D11Device* OwnerOf(const TextureCacheEntry& entry) {
  // An entry with no view has no owner, so both lookup and pruning treat it as stale.
  if (!entry.second) return nullptr;
  Microsoft::WRL::ComPtr<ID3D11Device> owner;
  entry.second->GetDevice(owner.GetAddressOf());
  return owner.Get();
}

}  // namespace

const TextureCacheEntry* FindCachedTexture(ID3D11Device* device, const std::string& path) {
  const auto found = TextureCache.find(TextureCacheKey(device, path));
  if (found == TextureCache.end()) return nullptr;
  if (device == nullptr || OwnerOf(found->second) != device) {
    TextureCache.erase(found);
    return nullptr;
  }
  return &found->second;
}

void CacheTexture(ID3D11Device* device, const std::string& path, TextureCacheEntry entry) {
  for (auto it = TextureCache.begin(); it != TextureCache.end();) {
    // Erase returns the following iterator, so the loop advances in both branches without skipping
    // an entry.
    it = OwnerOf(it->second) == nullptr ? TextureCache.erase(it) : std::next(it);
  }
  TextureCache.insert_or_assign(TextureCacheKey(device, path), std::move(entry));
}

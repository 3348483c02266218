#pragma once
// Textures loaded from files, by the path exactly as the caller gave it, shared
// by every MaterialTexture of that path. Entries are added after each
// successful load and stay until the process ends; failed loads and fallback
// textures never enter.
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"

using TextureCacheEntry =
    std::pair<Microsoft::WRL::ComPtr<ID3D11Resource>, Microsoft::WRL::ComPtr<ID3D11ShaderResourceView>>;

extern std::unordered_map<std::string, TextureCacheEntry> TextureCache;

#include "graphics/texture_cache.h"

std::unordered_map<std::string, TextureCacheEntry> TextureCache;

/*
 * Imports each model once per path, flags, size and write time, and hands out shared scenes.
 * Entries are weak pointers, so a scene lives only while a caller holds it. A hit returns the
 * scene without checking it again. A miss runs ModelFileCheck and then assimp with the one mutex
 * held, so imports run one at a time.
 */
#include "components/render/model_import_cache.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <tuple>

#include "components/render/model_file_check.h"

namespace {

struct ModelKey {
  std::string file;
  unsigned flags;
  std::uintmax_t size;
  std::filesystem::file_time_type written;

  bool operator<(const ModelKey& other) const {
    return std::tie(file, flags, size, written) < std::tie(other.file, other.flags, other.size, other.written);
  }
};

std::mutex g_mutex;
std::map<ModelKey, std::weak_ptr<const aiScene>> g_models;

}  // namespace

std::shared_ptr<const aiScene> ModelImportCache::Import(const std::string& file, unsigned flags, std::string* why,
                                                        std::vector<std::string>* notes) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // If the size cannot be read, the time is not asked for and error stays set, so the file is
  // never cached.
  const std::filesystem::file_time_type written = error ? std::filesystem::file_time_type{}
                                                        : std::filesystem::last_write_time(file, error);
  const bool known = !error;
  const ModelKey key{file, flags, known ? size : 0, written};

  const std::lock_guard<std::mutex> lock(g_mutex);
  if (known) {
    if (auto found = g_models.find(key); found != g_models.end()) {
      // An expired entry fails the lock, and the fresh import replaces it under the same key.
      if (std::shared_ptr<const aiScene> scene = found->second.lock()) return scene;
    }
  }
  if (!ModelFileCheck::Acceptable(file, why, notes)) return nullptr;
  auto importer = std::make_shared<Assimp::Importer>();
  const aiScene* scene = importer->ReadFile(file, flags);
  if (scene == nullptr) {
    if (why != nullptr) *why = importer->GetErrorString();
    return nullptr;
  }
  // The scene lives as long as its importer: whoever holds the scene holds both.
  std::shared_ptr<const aiScene> shared(importer, scene);
  if (known) {
    // Pruning before each store stops entries of released scenes from piling up.
    std::erase_if(g_models, [](const auto& entry) { return entry.second.expired(); });
    g_models[key] = shared;
  }
  return shared;
}

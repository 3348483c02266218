#pragma once
// Models imported from files, shared by every component that names the same
// file while any of them still holds it: a level's twenty actors of one kind
// import their model once. A file changed on disk (another size or time) is
// imported again; an import that fails is not kept.
#include <memory>
#include <string>

struct aiScene;

class ModelImportCache {
 public:
  // The scene of `file` imported with assimp's post-processing `flags`; null
  // when it cannot be imported, with the importer's reason in `why`.
  static std::shared_ptr<const aiScene> Import(const std::string& file, unsigned flags, std::string* why);
};

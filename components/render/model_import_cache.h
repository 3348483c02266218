#pragma once
// Models checked (ModelFileCheck) and imported from files, shared by every
// component that names the same file while any of them still holds it: a
// level's twenty actors of one kind read, check and import their model once. A
// file changed on disk (another size or time) is checked and imported again; a
// file refused or not imported is not kept.
#include <memory>
#include <string>
#include <vector>

struct aiScene;

class ModelImportCache {
 public:
  // The scene of `file` imported with assimp's post-processing `flags`; null
  // when the check refuses it or it cannot be imported, with the reason in
  // `why`. `notes` (when given) gets the check's notes of a file checked now,
  // and nothing when the scene is one already held.
  static std::shared_ptr<const aiScene> Import(const std::string& file, unsigned flags, std::string* why,
                                               std::vector<std::string>* notes = nullptr);
};

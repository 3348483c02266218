#pragma once
// What a model file must be before assimp is given it. The importer trusts its
// input in places: a material file whose first statement is a texture map, not
// "newmtl", makes it write through a null material and crash the program; a short
// one that names no material makes it leak the file it opened; a face naming a
// vertex that is not there makes it leak the meshes it has built. Such files, and
// files that cannot be model files at all (a folder, a device, a file larger than
// any model), are refused here with the reason.
#include <cstdint>
#include <string>
#include <vector>

class ModelFileCheck {
 public:
  // The game's largest model is a fraction of a megabyte; the importer holds
  // about fifty times a file's size while it reads it.
  static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{4} << 20;
  // The most corners one face may have: the importer cuts a face into
  // triangles in time that grows with the square of its corners.
  static constexpr int kMaxFaceCorners = 256;

  // True when `path` may go to the importer. For a Wavefront model this covers
  // the material files it names (and the one the importer falls back to), each
  // of which must start with "newmtl" before any other statement, and the
  // faces, none of which may have more than kMaxFaceCorners corners. A material
  // library named with a trailing slash is refused: the importer leaks the
  // file system it opens for it. `notes` (when given) gets what is let through
  // but will not draw as written: a vertex coordinate that is not a finite
  // number, a texture-coordinate index past the file's list, a material
  // library named by "mtllib" that is not there (with the model's own library
  // that the importer reads instead, when there is one).
  static bool Acceptable(const std::string& path, std::string* why = nullptr,
                         std::vector<std::string>* notes = nullptr);

  // The most corners a face, line or point statement of a Wavefront model has.
  static int MostFaceCorners(const std::string& text);

  // What a Wavefront model's text holds that the importer takes but will not
  // draw as written, each with the line it is on; empty when there is nothing.
  static std::vector<std::string> Doubts(const std::string& text);

  // True when every face, line and point of a Wavefront model's text names only
  // vertices the text holds, each corner's position index a plain integer.
  static bool FaceIndicesInRange(const std::string& text);

  // True when the text of a material file is empty or names a material before
  // any other statement; comments and blank lines may come first. A file of only
  // comments and blank lines names no material and is refused: a short one makes
  // the importer leak the file it opened.
  static bool MaterialFileStartsWithMaterial(const std::string& text);
};

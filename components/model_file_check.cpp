/*
 * Decides whether a path may be handed to the model importer. It must name an existing regular
 * file no larger than ModelFileCheck::kMaxBytes. For a path ending in ".obj", each material file
 * it may open that exists must pass the same test and have no statement before its first "newmtl".
 * Files with any other ending pass on the size test alone. Text is split into lines the way the
 * importer splits them.
 */
#include "components/model_file_check.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The importer ends a line at any of these.
bool IsLineEnd(char c) { return c == '\n' || c == '\r' || c == '\0' || c == '\f'; }
// Only space and tab count as blanks; other whitespace stays part of the line.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The lines of `text`, split as the importer splits them.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // Runs one past the end so the last line is kept without a terminator. "a\r\nb" gives "a", ""
  // and "b", because each end character closes its own line. Empty text gives one empty line.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || IsLineEnd(text[i])) {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return lines;
}

std::string_view SkipBlanks(std::string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  return line;
}

// False with `why` filled when `path` names something other than a regular
// file of a model's size; `size` gets its size.
bool RegularFileOfModelSize(const fs::path& path, std::string* why, std::uintmax_t* size) {
  std::error_code error;
  // The non-throwing overload is used; a status that cannot be read is reported as "no such file".
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) {
    if (why != nullptr) *why = "no such file";
    return false;
  }
  if (!fs::is_regular_file(status)) {
    if (why != nullptr) *why = "not a regular file";
    return false;
  }
  *size = fs::file_size(path, error);
  // A size that cannot be read sets the error and is also reported as too large. `size` is written
  // even when `why` is null, so it must not be null.
  if (error || *size > ModelFileCheck::kMaxBytes) {
    if (why != nullptr) *why = "larger than any model";
    return false;
  }
  return true;
}

bool ReadText(const fs::path& path, std::string& text) {
  // Binary mode keeps line ends as they are on disk, so Lines sees the same bytes the importer
  // sees.
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // Reaching the end of the file is not a failure; only a bad stream is.
  return !file.bad();
}

bool EndsWithObj(const std::string& path) {
  if (path.size() < 4) return false;
  std::string extension = path.substr(path.size() - 4);
  // Compared without regard to case, so "MODEL.OBJ" counts as an ".obj" path.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".obj";
}

}  // namespace

bool ModelFileCheck::MaterialFileStartsWithMaterial(const std::string& text) {
  for (std::string_view line : Lines(text)) {
    line = SkipBlanks(line);
    if (line.empty() || line.front() == '#') continue;
    // Only the first line that is neither blank nor a comment decides. "newmtl" must be followed
    // by a blank, so "newmtlx" and a bare "newmtl" both fail. A file of only comments and blank
    // lines passes.
    return line.substr(0, 6) == "newmtl" && line.size() > 6 && IsBlank(line[6]);
  }
  return true;  // no statement at all
}

bool ModelFileCheck::Acceptable(const std::string& path, std::string* why) {
  std::uintmax_t size = 0;
  if (!RegularFileOfModelSize(path, why, &size)) return false;
  if (!EndsWithObj(path)) return true;

  std::string text;
  if (!ReadText(path, text)) {
    if (why != nullptr) *why = "cannot be read";
    return false;
  }
  // Every material file the importer may open: each "mtllib" name beside the
  // model, and the model's own name with "mtl" for the extension, its fallback.
  const fs::path folder = fs::path(path).parent_path();
  // Since the path ends in ".obj" in some case, dropping three characters leaves the dot:
  // "a/b.OBJ" gives "a/b.mtl".
  std::vector<fs::path> materials{fs::path(path.substr(0, path.size() - 3) + "mtl")};
  for (std::string_view line : Lines(text)) {
    line = SkipBlanks(line);
    // The size check comes before line[6] is read. "mtllibx" and a bare "mtllib" are skipped.
    if (line.substr(0, 6) != "mtllib" || line.size() < 7 || !IsBlank(line[6])) continue;
    std::string_view name = SkipBlanks(line.substr(6));
    if (name.empty()) continue;
    // The rest of the line is one name, so "mtllib a.mtl b.mtl" gives the single path "a.mtl
    // b.mtl". It is listed with its trailing blanks kept and again with them trimmed. When it has
    // none, the same path is checked twice, which changes no result.
    materials.push_back(folder / std::string(name));
    while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
    materials.push_back(folder / std::string(name));
  }
  for (const fs::path& material : materials) {
    std::error_code error;
    if (!fs::exists(material, error)) continue;  // the importer goes on without it
    std::uintmax_t materialSize = 0;
    std::string materialText;
    // Used only when the size test passes but reading fails; otherwise the size test overwrites it
    // with its own reason.
    std::string reason = "cannot be read";
    if (!RegularFileOfModelSize(material, &reason, &materialSize) || !ReadText(material, materialText)) {
      if (why != nullptr) *why = "material file \"" + material.string() + "\": " + reason;
      return false;
    }
    if (!MaterialFileStartsWithMaterial(materialText)) {
      if (why != nullptr) *why = "material file \"" + material.string() + "\" has statements before its first \"newmtl\"";
      return false;
    }
  }
  return true;
}

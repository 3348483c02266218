#include "components/render/model_file_check.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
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
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The lines of `text`, split as the importer splits them.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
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
  if (error || *size > ModelFileCheck::kMaxBytes) {
    if (why != nullptr) {
      *why = "larger than " + std::to_string(ModelFileCheck::kMaxBytes >> 20) + " MiB, the most a model may be";
    }
    return false;
  }
  return true;
}

bool ReadText(const fs::path& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

bool EndsWithObj(const std::string& path) {
  if (path.size() < 4) return false;
  std::string extension = path.substr(path.size() - 4);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".obj";
}

// The statement a line starts with when it is `keyword` followed by a blank.
bool IsStatement(std::string_view line, std::string_view keyword) {
  return line.size() > keyword.size() && line.substr(0, keyword.size()) == keyword && IsBlank(line[keyword.size()]);
}

// A whole optional sign and decimal digits, no larger than a model can count.
bool ParseIndex(std::string_view text, long long& value) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > 12) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  return true;
}

// A vertex statement the importer keeps: at least three coordinates, every
// token a whole decimal number. The importer drops a vertex with an unreadable
// coordinate, so such a line is not counted: counting fewer vertices than the
// importer can only refuse more, never let through a face it would fail on.
bool IsVertex(std::string_view line) {
  if (!IsStatement(line, "v")) return false;
  line.remove_prefix(1);
  int count = 0;
  while (true) {
    line = SkipBlanks(line);
    if (line.empty()) break;
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    std::string_view token = line.substr(0, end);
    line.remove_prefix(end);
    if (token.front() == '+') token.remove_prefix(1);
    double value = 0.0;
    const auto [stop, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc{} || stop != token.data() + token.size()) return false;
    ++count;
  }
  return count >= 3;
}

// The index before the first slash (`part` 0) or between the first and second
// (`part` 1) of a face corner; false when that part is absent or empty.
bool CornerPart(std::string_view corner, int part, std::string_view& text) {
  for (int i = 0; i < part; ++i) {
    const std::size_t slash = corner.find('/');
    if (slash == std::string_view::npos) return false;
    corner.remove_prefix(slash + 1);
  }
  text = corner.substr(0, corner.find('/'));
  return !text.empty();
}

// The blank-separated words after the statement's keyword.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty() && !IsBlank(line.front())) line.remove_prefix(1);
  while (true) {
    line = SkipBlanks(line);
    if (line.empty()) break;
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    words.push_back(line.substr(0, end));
    line.remove_prefix(end);
  }
  return words;
}

}  // namespace

int ModelFileCheck::MostFaceCorners(const std::string& text) {
  int most = 0;
  for (std::string_view line : Lines(text)) {
    line = SkipBlanks(line);
    if (!IsStatement(line, "f") && !IsStatement(line, "l") && !IsStatement(line, "p")) continue;
    most = std::max(most, static_cast<int>(std::min<std::size_t>(Words(line).size(), INT32_MAX)));
  }
  return most;
}

std::vector<std::string> ModelFileCheck::Doubts(const std::string& text) {
  std::vector<std::string> doubts;
  const std::vector<std::string_view> lines = Lines(text);
  long long totalCoordinates = 0;
  for (std::string_view line : lines) totalCoordinates += IsStatement(SkipBlanks(line), "vt") ? 1 : 0;
  long long coordinatesSoFar = 0;
  bool sawNan = false;
  bool sawPastCoordinates = false;
  for (std::size_t number = 0; number < lines.size(); ++number) {
    const std::string_view line = SkipBlanks(lines[number]);
    const std::string where = " (line " + std::to_string(number + 1) + ")";
    if (IsStatement(line, "vt")) {
      ++coordinatesSoFar;
    } else if (!sawNan && IsStatement(line, "v")) {
      for (std::string_view word : Words(line)) {
        if (word.front() == '+') word.remove_prefix(1);
        double value = 0.0;
        const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error == std::errc{} && !std::isfinite(value)) {
          doubts.push_back("a vertex coordinate is not a finite number" + where +
                           ": the triangles that use it are dropped");
          sawNan = true;
          break;
        }
      }
    } else if (!sawPastCoordinates && IsStatement(line, "f")) {
      for (std::string_view corner : Words(line)) {
        std::string_view part;
        long long index = 0;
        if (!CornerPart(corner, 1, part) || !ParseIndex(part, index)) continue;
        if (index == 0 || index > totalCoordinates || (index < 0 && -index > coordinatesSoFar)) {
          doubts.push_back("a face names texture coordinate " + std::string(part) + " of " +
                           std::to_string(totalCoordinates) + where + ": its corners get no texture coordinate");
          sawPastCoordinates = true;
          break;
        }
      }
    }
  }
  return doubts;
}

bool ModelFileCheck::FaceIndicesInRange(const std::string& text) {
  const std::vector<std::string_view> lines = Lines(text);
  long long total = 0;
  for (std::string_view line : lines) {
    if (IsVertex(SkipBlanks(line))) ++total;
  }
  long long sofar = 0;
  for (std::string_view line : lines) {
    line = SkipBlanks(line);
    if (IsVertex(line)) {
      ++sofar;
      continue;
    }
    if (!IsStatement(line, "f") && !IsStatement(line, "l") && !IsStatement(line, "p")) continue;
    line.remove_prefix(1);
    while (true) {
      line = SkipBlanks(line);
      if (line.empty()) break;
      std::size_t end = 0;
      while (end < line.size() && !IsBlank(line[end])) ++end;
      const std::string_view corner = line.substr(0, end);
      line.remove_prefix(end);
      long long index = 0;
      if (!ParseIndex(corner.substr(0, corner.find('/')), index)) return false;
      // Positive indices count from the file's first vertex, negative ones back
      // from the last vertex read so far.
      if (index == 0 || index > total || (index < 0 && -index > sofar)) return false;
    }
  }
  return true;
}

bool ModelFileCheck::MaterialFileStartsWithMaterial(const std::string& text) {
  // An empty file is what some exporters write for a model without materials.
  if (text.empty()) return true;
  for (std::string_view line : Lines(text)) {
    line = SkipBlanks(line);
    if (line.empty() || line.front() == '#') continue;
    return line.substr(0, 6) == "newmtl" && line.size() > 6 && IsBlank(line[6]);
  }
  return false;  // only comments and blank lines: the importer leaks on the shortest of these
}

bool ModelFileCheck::Acceptable(const std::string& path, std::string* why, std::vector<std::string>* notes) {
  std::uintmax_t size = 0;
  if (!RegularFileOfModelSize(path, why, &size)) return false;
  if (!EndsWithObj(path)) return true;

  std::string text;
  if (!ReadText(path, text)) {
    if (why != nullptr) *why = "cannot be read";
    return false;
  }
  if (!FaceIndicesInRange(text)) {
    if (why != nullptr) *why = "a face corner is not the number of a vertex the file holds";
    return false;
  }
  if (const int corners = MostFaceCorners(text); corners > kMaxFaceCorners) {
    if (why != nullptr) {
      *why = "a face has " + std::to_string(corners) + " corners, more than " + std::to_string(kMaxFaceCorners);
    }
    return false;
  }
  // Every material file the importer may open, each once however often it is
  // named: each "mtllib" name beside the model, as written and without the
  // blanks after it, and the model's own name with "mtl" for the extension,
  // its fallback.
  const fs::path folder = fs::path(path).parent_path();
  const fs::path fallback(path.substr(0, path.size() - 3) + "mtl");
  std::vector<fs::path> materials{fallback};
  const auto list = [&materials](const fs::path& material) {
    if (std::find(materials.begin(), materials.end(), material) == materials.end()) materials.push_back(material);
  };
  std::vector<std::string> absentLibraries;
  for (std::string_view line : Lines(text)) {
    line = SkipBlanks(line);
    if (line.substr(0, 6) != "mtllib" || line.size() < 7 || !IsBlank(line[6])) continue;
    std::string_view name = SkipBlanks(line.substr(6));
    if (name.empty()) continue;
    std::string_view trimmed = name;
    while (!trimmed.empty() && IsBlank(trimmed.back())) trimmed.remove_suffix(1);
    if (!trimmed.empty() && (trimmed.back() == '/' || trimmed.back() == '\\')) {
      if (why != nullptr) *why = "material library \"" + std::string(trimmed) + "\" names a folder, not a file";
      return false;
    }
    list(folder / std::string(name));
    list(folder / std::string(trimmed));
    // Either spelling found is taken as the library the importer reads, so that
    // nothing is said of a file that is there.
    std::error_code error;
    const std::string absent(trimmed);
    if (!fs::exists(folder / std::string(name), error) && !fs::exists(folder / absent, error) &&
        std::find(absentLibraries.begin(), absentLibraries.end(), absent) == absentLibraries.end()) {
      absentLibraries.push_back(absent);
    }
  }
  for (const fs::path& material : materials) {
    std::error_code error;
    if (!fs::exists(material, error)) continue;  // the importer goes on without it
    std::uintmax_t materialSize = 0;
    std::string materialText;
    std::string reason = "cannot be read";
    if (!RegularFileOfModelSize(material, &reason, &materialSize) || !ReadText(material, materialText)) {
      if (why != nullptr) *why = "material file \"" + material.string() + "\": " + reason;
      return false;
    }
    if (!MaterialFileStartsWithMaterial(materialText)) {
      if (why != nullptr) *why = "material file \"" + material.string() + "\" does not start with \"newmtl\"";
      return false;
    }
  }
  if (notes != nullptr) {
    *notes = Doubts(text);
    // The importer reads the model's own library in place of one that is not there.
    std::error_code error;
    const std::string done = fs::exists(fallback, error)
                                 ? ": the materials of \"" + fallback.string() + "\" are used instead"
                                 : ": the model is drawn without its materials";
    for (const std::string& absent : absentLibraries) {
      notes->push_back("material library \"" + absent + "\" is not there" + done);
    }
  }
  return true;
}

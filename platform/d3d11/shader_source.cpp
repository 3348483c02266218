#include "platform/d3d11/shader_source.h"

namespace {

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// The text advances past `word` only when it starts with it; substr clamps, so a text shorter than
// `word` simply fails the comparison.
bool Consume(std::string_view* text, std::string_view word) {
  if (text->substr(0, word.size()) != word) return false;
  text->remove_prefix(word.size());
  return true;
}

// The stage named in a line `#pragma shader_stage(name)`; None when the line
// is no such pragma.
DeclaredStage StageOfLine(std::string_view line) {
  line = TrimLeft(line);
  if (!Consume(&line, "#")) return DeclaredStage::None;
  line = TrimLeft(line);
  if (!Consume(&line, "pragma")) return DeclaredStage::None;
  line = TrimLeft(line);
  if (!Consume(&line, "shader_stage")) return DeclaredStage::None;
  line = TrimLeft(line);
  if (!Consume(&line, "(")) return DeclaredStage::Other;
  const std::size_t close = line.find(')');
  if (close == std::string_view::npos) return DeclaredStage::Other;
  std::string_view name = line.substr(0, close);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
  name = TrimLeft(name);
  if (name == "vertex") return DeclaredStage::Vertex;
  if (name == "geometry") return DeclaredStage::Geometry;
  if (name == "fragment") return DeclaredStage::Pixel;
  return DeclaredStage::Other;
}

}  // namespace

DeclaredStage StageDeclaredBy(std::string_view source) {
  while (!source.empty()) {
    // With no newline left, find gives npos and substr takes the rest as the last line.
    const std::size_t end = source.find('\n');
    const std::string_view line = source.substr(0, end);
    const DeclaredStage stage = StageOfLine(line);
    if (stage != DeclaredStage::None) return stage;
    if (end == std::string_view::npos) break;
    source.remove_prefix(end + 1);
  }
  return DeclaredStage::None;
}

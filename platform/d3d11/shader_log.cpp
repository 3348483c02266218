/*
 * The last refusal text is kept in one function-local static string. Each non-empty text is also
 * echoed to stderr, and an empty one clears the record silently.
 */
#include "platform/d3d11/shader_log.h"

#include <cstdio>

namespace {

std::string& Log() {
  static std::string log;
  return log;
}

}  // namespace

std::string LastShaderLog() { return Log(); }

namespace d3d11_layer {

void RecordShaderLog(std::string log) {
  if (!log.empty()) std::fprintf(stderr, "Direct3D layer, shader refused:\n%s\n", log.c_str());
  Log() = std::move(log);
}

}  // namespace d3d11_layer

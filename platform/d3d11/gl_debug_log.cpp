/*
 * Collects GL debug messages into one process-wide store shared by every context. The callback
 * forwards to Record, which keeps only errors and undefined behaviour from sources other than the
 * shader compiler. Record prints each kept message to stderr and adds it to a mutex-guarded count
 * and a bounded queue, which ErrorCount, Errors and Clear read or reset.
 */
#include "platform/d3d11/gl_debug_log.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <deque>
#include <mutex>

namespace gl_backend {
namespace {

// The count keeps every error; only the text of this many latest ones is kept.
constexpr std::size_t kKeptErrors = 64;

struct LogState {
  std::mutex mutex;
  std::size_t errorCount = 0;
  std::deque<std::string> errors;
};

LogState& State() {
  static LogState* state = new LogState;  // outlives every context, even at exit
  return *state;
}

void GLAPIENTRY OnDebugMessage(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei /*length*/,
                               const GLchar* message, const void* /*user*/) {
  GlDebugLog::Record(source, type, id, severity, message);
}

}  // namespace

void GlDebugLog::InstallOnCurrentContext() {
  glEnable(GL_DEBUG_OUTPUT);
  glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
  glDebugMessageCallback(OnDebugMessage, nullptr);
}

void GlDebugLog::Record(unsigned int source, unsigned int type, unsigned int id, unsigned int severity,
                        const char* message) {
  const bool isError = type == GL_DEBUG_TYPE_ERROR || type == GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR;
  // A shader that does not compile is refused with its log through the
  // creation call's result; it is not a fault of the layer.
  if (!isError || source == GL_DEBUG_SOURCE_SHADER_COMPILER) return;
  const std::string text = "GL error " + std::to_string(id) + " (severity " + std::to_string(severity) +
                           "): " + (message != nullptr ? message : "");
  std::fprintf(stderr, "%s\n", text.c_str());
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  ++state.errorCount;
  state.errors.push_back(text);
  // After the 65th push the oldest text goes, leaving 64 entries, while errorCount reads 65.
  if (state.errors.size() > kKeptErrors) state.errors.pop_front();
}

std::size_t GlDebugLog::ErrorCount() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  return state.errorCount;
}

std::vector<std::string> GlDebugLog::Errors() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Returns a copy made under the lock, so the caller can read it while the callback keeps
  // recording.
  return {state.errors.begin(), state.errors.end()};
}

void GlDebugLog::Clear() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.errorCount = 0;
  state.errors.clear();
}

}  // namespace gl_backend

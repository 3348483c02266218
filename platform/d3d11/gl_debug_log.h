#pragma once
// Records what the GL reports through its debug output. Errors (and undefined
// behaviour) are counted and kept; tests fail when any was recorded.
#include <cstddef>
#include <string>
#include <vector>

namespace gl_backend {

class GlDebugLog {
 public:
  // Routes the current context's debug output here, synchronously, so an error
  // is recorded during the call that caused it.
  static void InstallOnCurrentContext();

  static std::size_t ErrorCount();
  // The latest errors, oldest first (a bounded number of them).
  static std::vector<std::string> Errors();
  static void Clear();

  // Called by the GL; public for the callback registration only.
  static void Record(unsigned int source, unsigned int type, unsigned int id, unsigned int severity,
                     const char* message);
};

}  // namespace gl_backend

#include "engine/content_notice.h"

#include <cstdio>
#include <mutex>
#include <unordered_set>

namespace {

// Content that names more distinct problems than this is not worth remembering:
// later ones are still said, only no longer kept for the once-only check.
constexpr std::size_t kMaxRemembered = 4096;

}  // namespace

bool FirstContentNotice(const std::string& message) {
  static std::mutex guard;
  static std::unordered_set<std::string> said;
  const std::lock_guard<std::mutex> lock(guard);
  if (said.count(message) != 0) return false;
  if (said.size() < kMaxRemembered) said.insert(message);
  return true;
}

void ContentNotice(const std::string& message) {
  if (!FirstContentNotice(message)) return;
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
}

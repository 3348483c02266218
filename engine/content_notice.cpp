#include "engine/content_notice.h"

#include <cstdio>
#include <mutex>
#include <unordered_set>

namespace {

// Content that names more distinct problems than this is not worth remembering:
// later ones are still said, only no longer kept for the once-only check.
constexpr std::size_t kMaxRemembered = 4096;

struct SaidNotices {
  std::mutex guard;
  std::unordered_set<std::string> texts;
};

SaidNotices& Said() {
  static SaidNotices said;
  return said;
}

}  // namespace

bool FirstContentNotice(const std::string& message) {
  SaidNotices& said = Said();
  const std::lock_guard<std::mutex> lock(said.guard);
  if (said.texts.count(message) != 0) return false;
  if (said.texts.size() < kMaxRemembered) said.texts.insert(message);
  return true;
}

void ForgetContentNotices() {
  SaidNotices& said = Said();
  const std::lock_guard<std::mutex> lock(said.guard);
  said.texts.clear();
}

void ContentNotice(const std::string& message) {
  if (!FirstContentNotice(message)) return;
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
}

/*
 * Keeps one log string per thread; each record replaces it, and each read returns a copy.
 */
#include "platform/dxtk/texture_load_log.h"

namespace {

std::string& Log() {
  thread_local std::string log;
  return log;
}

}  // namespace

std::string LastTextureLoadLog() { return Log(); }

namespace dxtk_layer {

void RecordTextureLoadLog(std::string log) { Log() = std::move(log); }

}  // namespace dxtk_layer

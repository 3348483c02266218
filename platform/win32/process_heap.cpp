#include "platform/win32/process_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

// Blocks this large or larger are mapped on their own and unmapped when freed;
// the warm-up's blocks stay below it so that they come from the heap and go
// back to it.
constexpr std::size_t kMapThreshold = std::size_t(32) << 20;
// Free memory at the heap's end is handed back only above this.
constexpr std::size_t kTrimThreshold = std::size_t(128) << 20;
constexpr std::size_t kBlockBytes = kMapThreshold - (std::size_t(1) << 20);
constexpr std::size_t kHugePageBytes = std::size_t(2) << 20;
constexpr std::size_t kMostBlocks = 8;

void AdviseHugePages(void* block, std::size_t bytes) {
  const auto first = (reinterpret_cast<std::uintptr_t>(block) + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(kHugePageBytes - 1);
  // Only advice: where huge pages are off or the range is too small, the pages
  // are ordinary ones.
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

void WriteHeapOnce(std::size_t bytes) {
  std::array<void*, kMostBlocks> blocks{};
  std::array<std::size_t, kMostBlocks> sizes{};
  std::size_t count = 0;
  // Every block is taken before any is written, so they mostly lie next to one
  // another; and a whole block is larger than the 16 MB blocks the start-up
  // writes, so the run each one leaves when freed holds one of those even where
  // the main thread's allocations fall between them.
  for (std::size_t taken = 0; taken < bytes && count < kMostBlocks; taken += kBlockBytes) {
    sizes[count] = std::min(kBlockBytes, bytes - taken);
    blocks[count] = std::malloc(sizes[count]);
    ++count;
  }
  const auto pageBytes = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  for (std::size_t i = 0; i < count; ++i) {
    if (blocks[i] == nullptr) continue;
    AdviseHugePages(blocks[i], sizes[i]);
    auto* bytesOfBlock = static_cast<volatile unsigned char*>(blocks[i]);
    for (std::size_t offset = 0; offset < sizes[i]; offset += pageBytes) bytesOfBlock[offset] = 0;
  }
  for (std::size_t i = count; i > 0; --i) std::free(blocks[i - 1]);
}

}  // namespace

std::thread PrepareProcessHeap(std::size_t bytes) {
  // A sanitizer's allocator takes these calls and does nothing; its heap is left
  // as it is.
  if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMapThreshold)) == 0) return {};
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(kTrimThreshold));
  // The warm-up thread and the renderer's threads share the main thread's heap:
  // a heap of their own would be fresh memory again.
  mallopt(M_ARENA_MAX, 1);
  if (bytes == 0) return {};
  return std::thread(WriteHeapOnce, bytes);
}

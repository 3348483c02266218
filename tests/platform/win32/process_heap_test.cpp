// The heap's settings hold for the whole process, so these tests have a program
// of their own.
#include "platform/win32/process_heap.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kImportBuffer = std::size_t(16) << 20;

// The share of the whole pages in the block that are in memory.
double ResidentShare(void* block, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto first = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(page - 1);
  if (end <= first) return 0.0;
  std::vector<unsigned char> pages((end - first) / page);
  if (mincore(reinterpret_cast<void*>(first), end - first, pages.data()) != 0) return 0.0;
  std::size_t resident = 0;
  for (unsigned char state : pages) resident += state & 1;
  return double(resident) / double(pages.size());
}

bool HeapIsASanitizers() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#else
  return false;
#endif
}

TEST(ProcessHeapTest, BlocksTakenAfterTheWarmUpAreAlreadyInMemory) {
  if (HeapIsASanitizers()) GTEST_SKIP() << "the sanitizer's allocator owns the heap";
  // Unprepared, a block this large is mapped afresh: nothing of it is in memory
  // until it is written.
  void* unprepared = std::malloc(kImportBuffer);
  ASSERT_NE(unprepared, nullptr);
  EXPECT_LT(ResidentShare(unprepared, kImportBuffer), 0.1);
  std::free(unprepared);

  std::thread warmUp = PrepareProcessHeap();
  ASSERT_TRUE(warmUp.joinable());
  warmUp.join();
  // Two import buffers alive at once, as when one import's buffer is still held.
  void* first = std::malloc(kImportBuffer);
  void* second = std::malloc(kImportBuffer);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_GT(ResidentShare(first, kImportBuffer), 0.99);
  EXPECT_GT(ResidentShare(second, kImportBuffer), 0.99);
  std::free(second);
  std::free(first);
}

TEST(ProcessHeapTest, ALargeBlockFreedStaysForTheNextOne) {
  if (HeapIsASanitizers()) GTEST_SKIP() << "the sanitizer's allocator owns the heap";
  EXPECT_FALSE(PrepareProcessHeap(0).joinable());
  constexpr std::size_t kBytes = std::size_t(20) << 20;
  auto* written = static_cast<unsigned char*>(std::malloc(kBytes));
  ASSERT_NE(written, nullptr);
  std::memset(written, 1, kBytes);
  std::free(written);
  void* again = std::malloc(kBytes);
  ASSERT_NE(again, nullptr);
  EXPECT_GT(ResidentShare(again, kBytes), 0.99);
  std::free(again);
}

}  // namespace

#pragma once
// The process heap at start-up. A Windows process starts with its heap
// reserved and committed; here fresh memory costs a page fault per 4 KiB on its
// first write, and the start-up writes large blocks (the model importer's 16 MB
// read buffer on every import, the GL driver's textures) on the main thread.
#include <cstddef>
#include <thread>

// What the menu's start-up and the level's build write, with room to spare.
inline constexpr std::size_t kStartUpHeapBytes = std::size_t(93) << 20;

// Sets the heap to keep blocks of up to 32 MB and up to 128 MB of free memory
// for reuse instead of handing them back to the system, with one heap for every
// thread; then starts a thread that writes `bytes` of that heap once (at most
// 248 MB, in blocks of 31 MB; on huge pages where the system allows them) and
// frees it, while the main thread loads libraries and opens the display. Call
// it first in main(), before any other thread exists. Returns that thread (the
// caller detaches or joins it), or none when the heap is not the C library's
// own (a sanitizer's) or `bytes` is 0.
std::thread PrepareProcessHeap(std::size_t bytes = kStartUpHeapBytes);

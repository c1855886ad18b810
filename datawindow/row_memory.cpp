// Row memory; see row_memory.h.
#include "datawindow/row_memory.h"

#include <sys/mman.h>

#include <mutex>
#include <new>
#include <utility>

namespace dw {

void* row_memory(std::size_t bytes) {
  if (bytes < kHugePage) return ::operator new(bytes);
  void* p = ::operator new (bytes, std::align_val_t{kHugePage});
  // Advice only: without huge pages the room is the same, in small pages.
  madvise(p, bytes - bytes % kHugePage, MADV_HUGEPAGE);
  return p;
}

void free_row_memory(void* p, std::size_t bytes) noexcept {
  if (bytes < kHugePage)
    ::operator delete(p, bytes);
  else
    ::operator delete (p, bytes, std::align_val_t{kHugePage});
}

namespace {

// At most one room; datastores may live on more than one thread, so it is guarded.
struct Kept {
  std::mutex lock;
  void* room = nullptr;
  std::size_t bytes = 0;
  // The largest room handed out since one was last kept. A smaller room freed is a growing
  // vector's old one, given back at once so that a retrieve holds no more than before.
  std::size_t largest = 0;
  bool closed = false;  // at exit: rooms freed later go straight back
  ~Kept() {
    std::lock_guard<std::mutex> g(lock);
    if (room) ::operator delete(room, bytes);
    room = nullptr;
    closed = true;
  }
};
constinit Kept kept;

}  // namespace

void* row_room(std::size_t bytes) {
  if (bytes >= kKeptRoom) {
    std::lock_guard<std::mutex> g(kept.lock);
    if (bytes > kept.largest) kept.largest = bytes;
    if (kept.room && kept.bytes == bytes) {
      kept.bytes = 0;
      return std::exchange(kept.room, nullptr);
    }
  }
  return ::operator new(bytes);
}

void free_row_room(void* p, std::size_t bytes) noexcept {
  if (bytes >= kKeptRoom) {
    std::unique_lock<std::mutex> g(kept.lock);
    if (!kept.closed && bytes >= kept.largest) {
      kept.largest = 0;
      void* old = std::exchange(kept.room, p);
      const std::size_t old_bytes = std::exchange(kept.bytes, bytes);
      g.unlock();
      if (old) ::operator delete(old, old_bytes);
      return;
    }
  }
  ::operator delete(p, bytes);
}

std::size_t kept_room() noexcept {
  std::lock_guard<std::mutex> g(kept.lock);
  return kept.bytes;
}

}  // namespace dw

// Row memory; see row_memory.h.
#include "datawindow/row_memory.h"

#include <sys/mman.h>

#include <new>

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

}  // namespace dw

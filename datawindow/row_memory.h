// Memory for the blocks a retrieve packs its rows into. A large retrieve writes tens of
// megabytes it has never touched, and on first touch each 4 KB page costs a fault: most of the
// retrieve's time beyond reading the values. Room of a huge page's size or more is aligned to
// it and asked to lie in huge pages, one fault per 2 MB; smaller room is plain, so a few rows
// take little. Internal to the engine.
#pragma once

#include <cstddef>

namespace dw {

inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Room for `bytes`, freed by free_row_memory with the same size.
void* row_memory(std::size_t bytes);
void free_row_memory(void* p, std::size_t bytes) noexcept;

// Room for a buffer's row vector. A large retrieve's vector grows by doubling, and every step
// is fresh memory faulted page by page; a program retrieves, closes and retrieves again. So
// the most recently freed large room (the largest handed out since) is kept, process-wide,
// released at exit, and handed to the next request of its size: a retrieve into an empty
// vector first asks for kept_room().
inline constexpr std::size_t kKeptRoom = std::size_t{256} << 10;
void* row_room(std::size_t bytes);
void free_row_room(void* p, std::size_t bytes) noexcept;
// The bytes of the room kept, 0 for none.
std::size_t kept_room() noexcept;

template <class T>
struct RowRoom {
  using value_type = T;
  RowRoom() = default;
  template <class U>
  RowRoom(const RowRoom<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(row_room(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { free_row_room(p, n * sizeof(T)); }
  friend bool operator==(const RowRoom&, const RowRoom&) { return true; }
};

}  // namespace dw

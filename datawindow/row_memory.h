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

}  // namespace dw

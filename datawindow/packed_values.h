// One row's values packed into a single run of bytes: an offset table, a tag byte per value
// (kind, null, changed) and the payloads. A retrieve packs its rows into blocks it shares
// among them (an Arena), so many rows cost one allocation per block rather than one each,
// and freeing them one free per block; a block goes with the last row in it. A row copied or
// changed gets bytes of its own. Text is read in place without copying. Internal to the
// engine; single-threaded, as the datastores are.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "base/value.h"

namespace dw {

class PackedValues {
  struct Block;

 public:
  // Blocks for the rows of one retrieve, each larger than the last up to a huge page (see
  // row_memory.h), so a few rows take little room and many rows few blocks. The arena may go
  // before its rows.
  class Arena {
   public:
    Arena() = default;
    ~Arena();
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

   private:
    friend class PackedValues;
    // `bytes` of the current block, which gains a row's reference.
    char* take(uint32_t bytes, Block*& block);
    Block* block_ = nullptr;
    size_t next_room_ = 1024;  // the next block's allocation, its header included
  };

  // One value of a row being packed: a String's text, read in place where it lies, or a value.
  struct Cell {
    const base::Value* value = nullptr;  // nullptr: the String `text`, or a null String
    std::string_view text;
    bool null = false;
  };

  PackedValues() = default;
  explicit PackedValues(const std::vector<base::Value>& values) : PackedValues(values, nullptr) {}
  PackedValues(const std::vector<base::Value>& values, Arena& arena)
      : PackedValues(values, &arena) {}
  // A retrieved row, each text copied once, from where it lies into the row's bytes.
  PackedValues(const std::vector<Cell>& cells, Arena& arena);
  ~PackedValues() { release(); }
  PackedValues(const PackedValues& o) { *this = o; }
  PackedValues& operator=(const PackedValues& o);
  PackedValues(PackedValues&& o) noexcept
      : data_(std::exchange(o.data_, nullptr)), block_(std::exchange(o.block_, nullptr)) {}
  PackedValues& operator=(PackedValues&& o) noexcept {
    if (this == &o) return *this;
    release();
    data_ = std::exchange(o.data_, nullptr);
    block_ = std::exchange(o.block_, nullptr);
    return *this;
  }

  int size() const;
  base::Value get(int i) const;
  base::Kind kind(int i) const;
  bool is_null(int i) const;
  // The text of a non-null String value, in place; false for null or another kind. Inline:
  // Find compares through it row after row.
  bool text(int i, std::string_view& out) const {
    const char* d = data_;
    if (!d || i < 0) return false;
    uint32_t n;
    std::memcpy(&n, d, 4);
    if (static_cast<uint32_t>(i) >= n) return false;
    const uint8_t t = static_cast<uint8_t>(d[4 + 4 * n + static_cast<uint32_t>(i)]);
    if ((t & 0x10) || static_cast<base::Kind>(t & 0x0f) != base::Kind::String) return false;
    uint32_t b = 0, e;
    if (i > 0) std::memcpy(&b, d + 4 + 4 * (i - 1), 4);
    std::memcpy(&e, d + 4 + 4 * i, 4);
    out = std::string_view(d + 4 + 5 * n + b, e - b);
    return true;
  }
  void set(int i, const base::Value& v);
  bool changed(int i) const;
  void set_changed(int i, bool on);
  void clear_changed();
  bool any_changed() const;

 private:
  PackedValues(const std::vector<base::Value>& values, Arena* arena);
  // Gives up the bytes: frees them, or drops the row's reference on its block.
  void release();
  // Layout: uint32 n, uint32 end[n], uint8 tag[n], payload.
  char* data_ = nullptr;
  Block* block_ = nullptr;  // the block data_ lies in; nullptr: data_ is the row's own
  // The length of data_, read from it: a row keeps no more than two pointers.
  uint32_t bytes() const;
  uint32_t end(int i) const;
  uint8_t tag(int i) const;
  const char* payload() const;
  void rebuild(int i, const base::Value& v);
};

}  // namespace dw

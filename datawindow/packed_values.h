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
  struct Block {
    size_t refs;  // the rows in it, and the arena while it packs into it
    size_t used;
    size_t size;
    char* bytes() { return reinterpret_cast<char*>(this + 1); }
    // Drops one reference; the last frees the block.
    void drop() {
      if (--refs == 0) free();
    }
    void free();
  };

 public:
  // The bit of a value's tag that marks it null; the tag's low bits are its kind.
  static constexpr uint8_t kNullTag = 0x10;

  // Blocks for the rows of a retrieve, each larger than the last up to a huge page (see
  // row_memory.h), so a few rows take little room and many rows few blocks. The arena may go
  // before its rows. A datastore keeps its arena from one retrieve to the next with at most
  // one first-sized block: a window retrieves a few rows again and again, and those then need
  // no allocation of their own.
  class Arena {
   public:
    Arena() = default;
    ~Arena();
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    // Before a retrieve: the kept block is written from its start again once no row lies in
    // it, and the next new block is a first-sized one.
    void begin() {
      next_room_ = kFirstRoom;
      if (block_ && block_->refs == 1) block_->used = 0;
    }
    // After a retrieve: a block larger than the first size goes with its rows.
    void end() {
      if (block_ && sizeof(Block) + block_->size > kFirstRoom) {
        block_->drop();
        block_ = nullptr;
      }
    }

   private:
    static constexpr size_t kFirstRoom = 1024;  // the first block's allocation, its header included
    friend class PackedValues;
    // A new current block with room for `bytes`, the first `keep` bytes at `row` (a row being
    // written past the old block's used bytes) copied to its start. Answers that start.
    char* move_to_new_block(const char* row, uint32_t keep, size_t bytes);
    // The free room at the current block's end (nullptr, 0 without a block).
    char* free_room(size_t& bytes) const;
    Block* block_ = nullptr;
    size_t next_room_ = kFirstRoom;  // the next block's allocation, its header included
  };

  // A retrieved row packed value by value straight into the arena's free room, each text
  // copied once, from where the engine holds it; nothing is measured or staged first. A row
  // that outgrows the block moves to a new one. Abandoned before done(), it takes nothing.
  class Writer {
   public:
    // Inline, as done() is: a retrieve starts and ends a row for every row it reads; only a
    // row that needs a new block leaves the header.
    Writer(Arena& arena, uint32_t n) : arena_(arena), n_(n) {
      const size_t head = 4 + 5 * size_t{n};
      Block* b = arena.block_;
      if (b && b->size - b->used >= head) {
        row_ = b->bytes() + b->used;
        end_ = b->bytes() + b->size;
      } else {
        start_in_new_block(head);
      }
      ends_ = row_ + 4;
      tags_ = ends_ + 4 * size_t{n};
      pay0_ = pay_ = row_ + head;
      std::memcpy(row_, &n_, 4);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    // The next value: a String's text (or a null String), or any value.
    void text(std::string_view t, bool null) {
      const size_t len = t.size();
      if (len > static_cast<size_t>(end_ - pay_)) grow(len);
      copy(pay_, t.data(), len);
      pay_ += len;
      finish_value(null ? kNullString : kString);
    }
    void value(const base::Value& v);
    // The row, written; the writer is spent.
    PackedValues done() {
      Block* b = arena_.block_;
      b->used += static_cast<size_t>(pay_ - row_);
      ++b->refs;
      return PackedValues(row_, b);
    }

   private:
    static constexpr uint8_t kString = static_cast<uint8_t>(base::Kind::String);
    static constexpr uint8_t kNullString = kString | kNullTag;
    // Most texts of a row are short: copied in two overlapping moves (or three bytes) rather
    // than a call.
    static void copy(char* to, const char* from, size_t len) {
      if (len > 16 && len <= 32) {
        char a[16], b[16];
        std::memcpy(a, from, 16);
        std::memcpy(b, from + len - 16, 16);
        std::memcpy(to, a, 16);
        std::memcpy(to + len - 16, b, 16);
      } else if (len >= 8 && len <= 16) {
        uint64_t a, b;
        std::memcpy(&a, from, 8);
        std::memcpy(&b, from + len - 8, 8);
        std::memcpy(to, &a, 8);
        std::memcpy(to + len - 8, &b, 8);
      } else if (len >= 4 && len < 8) {
        uint32_t a, b;
        std::memcpy(&a, from, 4);
        std::memcpy(&b, from + len - 4, 4);
        std::memcpy(to, &a, 4);
        std::memcpy(to + len - 4, &b, 4);
      } else if (len && len < 4) {
        const char a = from[0], b = from[len / 2], c = from[len - 1];
        to[0] = a;
        to[len / 2] = b;
        to[len - 1] = c;
      } else if (len) {
        std::memcpy(to, from, len);
      }
    }
    void grow(size_t more);
    // Sets row_ and end_ to the start and end of a new block with room for `head` bytes.
    void start_in_new_block(size_t head);
    void finish_value(uint8_t tag) {
      const auto off = static_cast<uint32_t>(pay_ - pay0_);
      std::memcpy(ends_, &off, 4);
      ends_ += 4;
      *tags_++ = static_cast<char>(tag);
    }
    Arena& arena_;
    uint32_t n_;
    bool moved_ = false;  // the row has moved to a block once
    char* row_ = nullptr;
    char* ends_ = nullptr;  // the next value's end offset
    char* tags_ = nullptr;  // its tag
    char* pay0_ = nullptr;  // the payloads' start
    char* pay_ = nullptr;   // the next payload byte
    char* end_ = nullptr;   // the end of the room
    // Points the cursors into the row at `row`, `room` bytes free from it, with `values`
    // values and `payload` bytes of payloads written.
    void place(char* row, size_t room, uint32_t values, size_t payload);
  };

  PackedValues() = default;
  explicit PackedValues(const std::vector<base::Value>& values);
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
  PackedValues(char* data, Block* block) : data_(data), block_(block) {}
  // Gives up the bytes: frees them, or drops the row's reference on its block. Inline: a
  // retrieve gives up the last one's rows one by one.
  void release() {
    if (block_)
      block_->drop();
    else
      delete[] data_;
    data_ = nullptr;
    block_ = nullptr;
  }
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

// Packing and unpacking of one row's values; see packed_values.h.
#include "datawindow/packed_values.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "datawindow/row_memory.h"

namespace dw {

namespace {

// Encodes a row as a count, cumulative end offsets, tags and payloads, and reads single values
// back by index. A row gets its bytes in one of two ways: the vector constructor measures first
// and allocates exactly, while a Writer appends to an Arena's block and moves the unfinished row
// to a new block when room runs out. Both produce the same layout, so the readers need not know
// where the bytes lie. Replacing a value rebuilds the row in bytes of its own; only the changed
// bits are altered in place.
constexpr uint8_t kNull = PackedValues::kNullTag;
// Shares the tag byte with the kind in the low four bits and the null bit 0x10, so a kind must
// stay below 16.
constexpr uint8_t kChanged = 0x80;
constexpr uint8_t kKindMask = 0x0f;

struct Packed {
  int16_t year;
  uint8_t month, day, hour, minute, second;
  int32_t micro;
};

// Writes the payload bytes of a non-null value to `out`, which has room for
// payload_size(v); answers their count.
size_t write_payload(const base::Value& v, char* out) {
  switch (v.kind()) {
    case base::Kind::String: {
      const std::string& t = v.text();
      std::memcpy(out, t.data(), t.size());
      return t.size();
    }
    case base::Kind::Integer:
    case base::Kind::Long:
    case base::Kind::Boolean: {
      const int64_t n = v.whole();
      // Payloads follow each other without padding, so numbers are copied bytewise here and in
      // decode; `out` may be unaligned.
      std::memcpy(out, &n, sizeof n);
      return sizeof n;
    }
    case base::Kind::Double: {
      const double d = v.real();
      std::memcpy(out, &d, sizeof d);
      return sizeof d;
    }
    case base::Kind::Decimal: {
      const base::Decimal d = v.decimal();
      std::memcpy(out, &d.units, sizeof d.units);
      out[sizeof d.units] = static_cast<char>(d.scale);
      return sizeof d.units + 1;
    }
    case base::Kind::Date:
    case base::Kind::Time:
    case base::Kind::DateTime: {
      // The three kinds share one 11-byte form: year in bytes 0 and 1, five single bytes, then
      // microseconds from byte 7. decode picks the part it needs by kind.
      const base::DateTime t = v.datetime();
      std::memcpy(out, &t.date.year, 2);
      out[2] = static_cast<char>(t.date.month);
      out[3] = static_cast<char>(t.date.day);
      out[4] = static_cast<char>(t.time.hour);
      out[5] = static_cast<char>(t.time.minute);
      out[6] = static_cast<char>(t.time.second);
      std::memcpy(out + 7, &t.time.microsecond, 4);
      return 11;
    }
    case base::Kind::Blob: {
      const auto& bl = v.blob();
      // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
      if (!bl.empty()) std::memcpy(out, bl.data(), bl.size());
      return bl.size();
    }
  }
  return 0;
}

// `n` matters only for strings and blobs; the other kinds read their fixed size from `p`. A null
// value never gets here, since get answers it from the tag alone.
base::Value decode(base::Kind k, const char* p, size_t n) {
  switch (k) {
    case base::Kind::String:
      return base::Value(std::string(p, n));
    case base::Kind::Integer:
    case base::Kind::Long:
    case base::Kind::Boolean: {
      int64_t x = 0;
      std::memcpy(&x, p, sizeof x);
      if (k == base::Kind::Integer) return base::Value(static_cast<int16_t>(x));
      if (k == base::Kind::Boolean) return base::Value(x != 0);
      return base::Value(static_cast<int32_t>(x));
    }
    case base::Kind::Double: {
      double d = 0;
      std::memcpy(&d, p, sizeof d);
      return base::Value(d);
    }
    case base::Kind::Decimal: {
      base::Decimal d;
      std::memcpy(&d.units, p, sizeof d.units);
      d.scale = static_cast<uint8_t>(p[8]);
      return base::Value(d);
    }
    case base::Kind::Date:
    case base::Kind::Time:
    case base::Kind::DateTime: {
      base::DateTime t;
      std::memcpy(&t.date.year, p, 2);
      t.date.month = static_cast<uint8_t>(p[2]);
      t.date.day = static_cast<uint8_t>(p[3]);
      t.time.hour = static_cast<uint8_t>(p[4]);
      t.time.minute = static_cast<uint8_t>(p[5]);
      t.time.second = static_cast<uint8_t>(p[6]);
      std::memcpy(&t.time.microsecond, p + 7, 4);
      if (k == base::Kind::Date) return base::Value(t.date);
      if (k == base::Kind::Time) return base::Value(t.time);
      return base::Value(t);
    }
    case base::Kind::Blob: {
      const auto* u = reinterpret_cast<const uint8_t*>(p);
      return base::Value(base::Blob(u, u + n));
    }
  }
  return base::Value();
}

// The changed bit is left clear, so newly packed values count as unchanged; rebuild adds the old
// bit back itself.
uint8_t tag_of(const base::Value& v) {
  return static_cast<uint8_t>(static_cast<uint8_t>(v.kind()) | (v.is_null() ? kNull : 0));
}

// Payload bytes of a value, without encoding it.
size_t payload_size(const base::Value& v) {
  // These sizes must agree with what write_payload writes: the vector constructor allocates by
  // them and then writes without further checks.
  if (v.is_null()) return 0;
  switch (v.kind()) {
    case base::Kind::String:
      return v.text().size();
    case base::Kind::Integer:
    case base::Kind::Long:
    case base::Kind::Boolean:
    case base::Kind::Double:
      return 8;
    case base::Kind::Decimal:
      return 9;
    case base::Kind::Date:
    case base::Kind::Time:
    case base::Kind::DateTime:
      return 11;
    case base::Kind::Blob:
      return v.blob().size();
  }
  return 0;
}

// The payload bytes of a value.
std::string encode(const base::Value& v) {
  std::string out;
  if (v.is_null()) return out;
  out.resize(payload_size(v));
  out.resize(write_payload(v, out.data()));
  return out;
}

// What packing one value wrote: its payload's byte count and its tag.
struct Put {
  size_t bytes;
  uint8_t tag;
};

Put put_value(const base::Value& v, char* out) {
  return {v.is_null() ? 0 : write_payload(v, out), tag_of(v)};
}

// The length of a packed row of `n` values with `payload` bytes of payloads: the count, an
// end offset and a tag per value, then the payloads.
uint32_t packed_bytes(uint32_t n, size_t payload) {
  // Three values with 10 payload bytes take 4 + 15 + 10 = 29 bytes.
  return static_cast<uint32_t>(4 + 5 * n + payload);
}

// Writes a row of `n` values into `p` (packed_bytes long): `put(i, out)` writes value i's
// payload at `out` and answers what it wrote.
template <typename PutValue>
void lay_out(char* p, uint32_t n, PutValue put) {
  std::memcpy(p, &n, 4);
  char* ends = p + 4;
  char* tags = ends + 4 * n;
  char* pay = tags + n;
  uint32_t off = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const Put done = put(i, pay + off);
    // Each offset is the running total, counted from the start of the payloads: lengths 3, 0 and 8
    // give the ends 3, 3 and 11. A null repeats the end before it.
    off += static_cast<uint32_t>(done.bytes);
    std::memcpy(ends + 4 * i, &off, 4);
    tags[i] = static_cast<char>(done.tag);
  }
}

}  // namespace

void PackedValues::Block::free() {
  // Worked out before the destructor runs, while `size` may still be read. It must equal the room
  // asked for in move_to_new_block, because free_row_memory chooses the matching form of delete by
  // size.
  const size_t room = sizeof(Block) + size;
  this->~Block();
  free_row_memory(this, room);
}

PackedValues::Arena::~Arena() {
  // Gives up only the arena's own reference; rows still in the block keep it alive.
  if (block_) block_->drop();
}

char* PackedValues::Arena::move_to_new_block(const char* row, uint32_t keep, size_t bytes) {
  const size_t room = std::max(next_room_, sizeof(Block) + bytes);
  // Allocations go 1024, 2048, 4096 and so on up to kHugePage; a larger request is still met by
  // the max above, without changing this sequence.
  next_room_ = std::min(next_room_ * 2, kHugePage);
  Block* b = new (row_memory(room)) Block{1, 0, room - sizeof(Block)};
  // Must come before the drop: if no finished row lies in the old block, the drop frees it, and
  // `row` points into it.
  if (keep) std::memcpy(b->bytes(), row, keep);
  if (block_) block_->drop();
  block_ = b;
  return b->bytes();
}

char* PackedValues::Arena::free_room(size_t& bytes) const {
  bytes = block_ ? block_->size - block_->used : 0;
  return block_ ? block_->bytes() + block_->used : nullptr;
}

void PackedValues::Writer::start_in_new_block(size_t head) {
  row_ = arena_.move_to_new_block(nullptr, 0, head);
  size_t room = 0;
  arena_.free_room(room);
  end_ = row_ + room;
}

// With n_ = 3 and one value written, the next end offset goes to byte 8, the next tag to byte 17,
// and the payloads start at byte 19.
void PackedValues::Writer::place(char* row, size_t room, uint32_t values, size_t payload) {
  row_ = row;
  ends_ = row + 4 + 4 * values;
  tags_ = row + 4 + 4 * n_ + values;
  pay0_ = row + packed_bytes(n_, 0);
  pay_ = pay0_ + payload;
  end_ = row + room;
}

void PackedValues::Writer::grow(size_t more) {
  // Counts from the row's start, so the whole head moves along, including the offsets and tags not
  // yet filled in.
  const auto written = static_cast<uint32_t>(pay_ - row_);
  const size_t need = written + more;
  // A row larger than a block asks for what it needs; if it outgrows that too, for twice as
  // much each time, so a row of many large values is not copied once per value.
  const size_t bytes = moved_ ? std::max(need, 2 * static_cast<size_t>(end_ - row_)) : need;
  // The writer keeps no count of values; the position of ends_ gives it, at four bytes per value.
  const auto values = static_cast<uint32_t>((ends_ - row_ - 4) / 4);
  const auto payload = static_cast<size_t>(pay_ - pay0_);
  char* row = arena_.move_to_new_block(row_, written, bytes);
  size_t room = 0;
  arena_.free_room(room);
  // Every cursor still points into the old block until this runs. Callers must read pay_ again
  // after grow, as text and value do.
  place(row, room, values, payload);
  moved_ = true;
}

void PackedValues::Writer::value(const base::Value& v) {
  const uint8_t tag = tag_of(v);
  if (!v.is_null()) {
    // Every payload but a text's or a blob's takes at most 11 bytes.
    const base::Kind k = v.kind();
    const size_t most = k == base::Kind::String ? v.text().size()
                        : k == base::Kind::Blob ? v.blob().size()
                                                : 11;
    // For fixed-size kinds 11 is an upper bound, so an 8-byte number may move the row although it
    // would just have fit.
    if (most > static_cast<size_t>(end_ - pay_)) grow(most);
    pay_ += write_payload(v, pay_);
  }
  finish_value(tag);
}

// Measures every value first so that one allocation fits exactly. block_ stays null, which tells
// release to use delete[].
PackedValues::PackedValues(const std::vector<base::Value>& values) {
  const uint32_t n = static_cast<uint32_t>(values.size());
  size_t total = 0;
  for (const auto& v : values) total += payload_size(v);
  const uint32_t bytes = packed_bytes(n, total);
  data_ = new char[bytes];
  lay_out(data_, n, [&](uint32_t i, char* out) { return put_value(values[i], out); });
}

PackedValues& PackedValues::operator=(const PackedValues& o) {
  if (this == &o) return *this;
  // Leaves both pointers null, so assigning from an empty row empties this one, and the new bytes
  // below are not taken for part of a block.
  release();
  if (!o.data_) return *this;
  const uint32_t bytes = o.bytes();
  data_ = new char[bytes];
  std::memcpy(data_, o.data_, bytes);
  return *this;
}

int PackedValues::size() const {
  if (!data_) return 0;
  uint32_t n;
  std::memcpy(&n, data_, 4);
  return static_cast<int>(n);
}

uint32_t PackedValues::bytes() const {
  const int n = size();
  // A row of no values still takes the 4 bytes of its count; end(-1) must not be read for it.
  return static_cast<uint32_t>(4 + 5 * n) + (n > 0 ? end(n - 1) : 0);
}

// No range check here, nor in tag, kind and is_null: `i` must lie in 0 to size() - 1.
uint32_t PackedValues::end(int i) const {
  uint32_t e;
  std::memcpy(&e, data_ + 4 + 4 * i, 4);
  return e;
}

uint8_t PackedValues::tag(int i) const { return static_cast<uint8_t>(data_[4 + 4 * size() + i]); }

const char* PackedValues::payload() const { return data_ + 4 + 5 * size(); }

base::Kind PackedValues::kind(int i) const { return static_cast<base::Kind>(tag(i) & kKindMask); }

bool PackedValues::is_null(int i) const { return (tag(i) & kNull) != 0; }

base::Value PackedValues::get(int i) const {
  if (i < 0 || i >= size()) return base::Value();
  const base::Kind k = kind(i);
  if (is_null(i)) return base::Value::null(k);
  // A value starts where the one before it ends: with the ends 3, 3 and 11, value 2 is the 8 bytes
  // from offset 3.
  const uint32_t b = i == 0 ? 0 : end(i - 1);
  return decode(k, payload() + b, end(i) - b);
}

// An index out of range is ignored. The changed bit stays as it was; set_changed is the call that
// marks a value.
void PackedValues::set(int i, const base::Value& v) {
  if (i < 0 || i >= size()) return;
  rebuild(i, v);
}

void PackedValues::rebuild(int i, const base::Value& v) {
  const int n = size();
  const std::string enc = encode(v);
  const uint32_t b = i == 0 ? 0 : end(i - 1);
  const uint32_t old_len = end(i) - b;
  const uint32_t pay_total = end(n - 1);
  const uint32_t new_total = pay_total - old_len + static_cast<uint32_t>(enc.size());
  const uint32_t head = static_cast<uint32_t>(4 + 5 * n);
  std::unique_ptr<char[]> nd(new char[head + new_total]);
  std::memcpy(nd.get(), data_, head);
  const char* op = payload();
  char* np = nd.get() + head;
  std::memcpy(np, op, b);
  std::memcpy(np + b, enc.data(), enc.size());
  std::memcpy(np + b + enc.size(), op + b + old_len, pay_total - b - old_len);
  // Signed, since the new value may be shorter. Replacing 3 bytes by 5 in value 0 turns the ends
  // 3, 3, 11 into 5, 5, 13; ends before `i` stay.
  const int64_t delta = static_cast<int64_t>(enc.size()) - old_len;
  for (int k = i; k < n; ++k) {
    uint32_t e;
    std::memcpy(&e, nd.get() + 4 + 4 * k, 4);
    e = static_cast<uint32_t>(e + delta);
    std::memcpy(nd.get() + 4 + 4 * k, &e, 4);
  }
  char& t = nd.get()[4 + 4 * n + i];
  // Kind and null bit come from the new value, only the changed bit from the old tag.
  t = static_cast<char>((static_cast<uint8_t>(t) & kChanged) | tag_of(v));
  // Only now may the old bytes go, as the copies above read from them. release also clears block_,
  // so the row owns its new bytes.
  release();
  data_ = nd.release();
}

bool PackedValues::changed(int i) const {
  if (i < 0 || i >= size()) return false;
  return (tag(i) & kChanged) != 0;
}

void PackedValues::set_changed(int i, bool on) {
  if (i < 0 || i >= size()) return;
  // Written in place even in a shared block, since each row's bytes there are its own.
  char& t = data_[4 + 4 * size() + i];
  t = static_cast<char>(on ? (static_cast<uint8_t>(t) | kChanged)
                           : (static_cast<uint8_t>(t) & ~kChanged));
}

void PackedValues::clear_changed() {
  for (int i = 0; i < size(); ++i) set_changed(i, false);
}

bool PackedValues::any_changed() const {
  for (int i = 0; i < size(); ++i)
    if (changed(i)) return true;
  return false;
}

}  // namespace dw

// One row's values packed into a single allocation: an offset table, a tag byte per value
// (kind, null, changed) and the payloads. Retrieving many rows costs one allocation per row
// and little more than the values' own bytes. Text is read in place without copying.
// Internal to the engine.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "base/value.h"

namespace dw {

class PackedValues {
 public:
  PackedValues() = default;
  explicit PackedValues(const std::vector<base::Value>& values);
  PackedValues(const PackedValues& o) { *this = o; }
  PackedValues& operator=(const PackedValues& o);
  PackedValues(PackedValues&&) noexcept = default;
  PackedValues& operator=(PackedValues&&) noexcept = default;

  int size() const;
  base::Value get(int i) const;
  base::Kind kind(int i) const;
  bool is_null(int i) const;
  // The text of a non-null String value, in place; false for null or another kind. Inline:
  // Find compares through it row after row.
  bool text(int i, std::string_view& out) const {
    const char* d = data_.get();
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
  // Layout: uint32 n, uint32 end[n], uint8 tag[n], payload.
  std::unique_ptr<char[]> data_;
  uint32_t bytes_ = 0;
  uint32_t end(int i) const;
  uint8_t tag(int i) const;
  const char* payload() const;
  void rebuild(int i, const base::Value& v);
};

}  // namespace dw

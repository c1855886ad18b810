// The integer widths scripts compute with: Int16 is the 16-bit signed "integer" whose
// arithmetic wraps, Long the 32-bit signed "long". Sums and products are formed in 32 bits
// and stored back by truncation; a real division that yields a position truncates toward
// zero ((-5) / 2 gives -2).
#pragma once

#include <cstdint>

namespace rt {

using Long = int32_t;

class Int16 {
 public:
  constexpr Int16() = default;
  constexpr Int16(int32_t v) : v_(static_cast<int16_t>(static_cast<uint16_t>(v))) {}
  constexpr operator int16_t() const { return v_; }
  constexpr int16_t value() const { return v_; }

  friend constexpr Int16 operator+(Int16 a, Int16 b) { return Int16(int32_t{a.v_} + b.v_); }
  friend constexpr Int16 operator-(Int16 a, Int16 b) { return Int16(int32_t{a.v_} - b.v_); }
  friend constexpr Int16 operator*(Int16 a, Int16 b) { return Int16(int32_t{a.v_} * b.v_); }
  // Truncates toward zero; a division by zero answers 0 rather than trapping.
  friend constexpr Int16 operator/(Int16 a, Int16 b) {
    return b.v_ == 0 ? Int16(0) : Int16(int32_t{a.v_} / b.v_);
  }
  Int16& operator+=(Int16 b) { return *this = *this + b; }
  Int16& operator-=(Int16 b) { return *this = *this - b; }

 private:
  int16_t v_ = 0;
};

// A 32-bit difference divided and stored as a 16-bit position, truncating toward zero:
// half(1909) = 954, half(-5) = -2.
constexpr Int16 position_div(int32_t numerator, int32_t denominator) {
  return denominator == 0 ? Int16(0) : Int16(numerator / denominator);
}

}  // namespace rt

// Decimal comparison across scales; the rest of Value is inline.
#include "base/value.h"

namespace base {
namespace {
// Brings both to the larger scale. A side that passes 2^64 stops growing: it is then already
// beyond any 64-bit units of the other side, so the comparison keeps its answer and never
// overflows, whatever the scales.
void align(const Decimal& a, const Decimal& b, __int128& x, __int128& y) {
  constexpr __int128 big = static_cast<__int128>(1) << 64;
  x = a.units;
  y = b.units;
  for (int s = a.scale; s < b.scale && x < big && x > -big; ++s) x *= 10;
  for (int s = b.scale; s < a.scale && y < big && y > -big; ++s) y *= 10;
}
}  // namespace

bool operator==(const Decimal& a, const Decimal& b) {
  __int128 x, y;
  align(a, b, x, y);
  return x == y;
}

std::partial_ordering operator<=>(const Decimal& a, const Decimal& b) {
  __int128 x, y;
  align(a, b, x, y);
  if (x < y) return std::partial_ordering::less;
  if (x > y) return std::partial_ordering::greater;
  return std::partial_ordering::equivalent;
}

double Decimal::to_double() const {
  double d = static_cast<double>(units);
  for (int s = 0; s < scale; ++s) d /= 10.0;
  return d;
}

}  // namespace base

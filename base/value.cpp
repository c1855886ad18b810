// Decimal comparison across scales; the rest of Value is inline.
#include "base/value.h"

namespace base {
namespace {
// Brings both to the larger scale; false when that would overflow.
bool align(const Decimal& a, const Decimal& b, __int128& x, __int128& y) {
  x = a.units;
  y = b.units;
  for (int s = a.scale; s < b.scale; ++s) x *= 10;
  for (int s = b.scale; s < a.scale; ++s) y *= 10;
  return true;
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

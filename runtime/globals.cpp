// The declared globals by name; see globals.h.
#include "runtime/globals.h"

#include <stdexcept>

#include "base/ascii.h"

namespace rt {

// Keeps the values in one map keyed by lower-case name, so every lookup lowers its argument first.
void Globals::declare(std::string_view name, base::Value start) {
  values_.insert_or_assign(base::lowered(name), std::move(start));
}

bool Globals::declared(std::string_view name) const {
  return values_.count(base::lowered(name)) != 0;
}

// The reference points into the map: redeclaring the name overwrites the value behind it, clear()
// leaves it dangling.
base::Value& Globals::get(std::string_view name) {
  auto it = values_.find(base::lowered(name));
  if (it == values_.end()) throw std::out_of_range("no global " + std::string(name));
  return it->second;
}

void Globals::clear() { values_.clear(); }

Globals& globals() {
  static Globals g;
  return g;
}

}  // namespace rt

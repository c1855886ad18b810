// The system's global values by name, compared without case as scripts name them, held apart
// from the class registry. A global exists from its declaration, which gives its kind and
// start value; a name never declared is refused (std::out_of_range) wherever it is read or
// written, so a misspelt name fails where it is used instead of reading as null.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/value.h"

namespace rt {

class Globals {
 public:
  // Declares `name` holding `start`; declaring it again puts the start value back.
  void declare(std::string_view name, base::Value start);
  bool declared(std::string_view name) const;
  // The declared global `name`; throws std::out_of_range for an undeclared one.
  base::Value& get(std::string_view name);
  // Forgets every declaration (tests, between runs).
  void clear();

 private:
  std::map<std::string, base::Value> values_;  // by lower-case name
};

// The globals of the process.
Globals& globals();

inline base::Value& global(std::string_view name) { return globals().get(name); }

}  // namespace rt

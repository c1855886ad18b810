// The one case rule and the one identifier rule for the names the system compares and checks:
// objects, columns, properties, classes, events, registry keys, profile entries and SQL
// keywords. Only A-Z and a-z fold into each other; every other byte, the bytes of UTF-8 text
// included, compares as it is. No locale takes part, so a name compares the same whatever
// locale the display switched the process to.
#pragma once

#include <string>
#include <string_view>

namespace base {

constexpr char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char ascii_upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string lowered(std::string_view s);
bool iequal(std::string_view a, std::string_view b);
// An empty needle is found everywhere.
bool contains_icase(std::string_view hay, std::string_view needle);

// A name of our own: an ASCII letter or '_', then ASCII letters, digits and '_'.
constexpr bool ident_start(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
constexpr bool ident_char(char c) { return ident_start(c) || (c >= '0' && c <= '9'); }
bool is_identifier(std::string_view s);

}  // namespace base

// The desktop's file associations presented as HKEY_CLASSES_ROOT entries, for the keys the
// registry store does not hold:
//   HKEY_CLASSES_ROOT\.<suffix>                   default value: the suffix's MIME type
//   HKEY_CLASSES_ROOT\<type>\shell\open\command   default value: "<absolute program>" %1
// The program's path is the only quoted part of the command, so a caller that cuts out what
// lies between the first and the last double quote, as it would a registry's, gets the bare
// path.
//
// Invariants: only default values are answered; nothing is written, expanded or started; a
// type whose default application's program is not on this machine has no command.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// `key` begins with the hive's name (any case); nothing for a key of another shape.
std::optional<std::string> desktop_class_lookup(std::string_view key, std::string_view value);

}  // namespace rt

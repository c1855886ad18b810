// The desktop's file associations presented as HKEY_CLASSES_ROOT entries, for the keys the
// registry store does not hold: "HKEY_CLASSES_ROOT\.<suffix>" (default value: the file type,
// a MIME type) and "HKEY_CLASSES_ROOT\<type>\shell\open\command" (default value:
// "\"<absolute executable>\" \"%1\""), so that a caller parses them as a registry's. Only
// the default value is answered, and only when the desktop has a program for the type.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

std::optional<std::string> desktop_class_lookup(std::string_view key, std::string_view value);

}  // namespace rt

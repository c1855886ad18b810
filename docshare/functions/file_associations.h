// The HKEY_CLASSES_ROOT view of file associations that the program look-up reads: the
// registry store's own hive first, and where it holds nothing for a key, the desktop's MIME
// associations, asked through GIO and presented the way a registry would hold them:
//   HKEY_CLASSES_ROOT\.<suffix>                   default value: the suffix's MIME type
//   HKEY_CLASSES_ROOT\<type>\shell\open\command   default value: "<absolute program>" %1
// The command leaves %1 unquoted so that the program's path is the only quoted part, which is
// what the look-up's parsing cuts out.
//
// Invariants: nothing is written, nothing is expanded, no program is started; a desktop entry
// whose program is not found on this machine answers nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace docshare {

class FileAssociations {
 public:
  // The default (unnamed) string value of `key`, a path beginning with "HKEY_CLASSES_ROOT";
  // nothing when neither the store nor the desktop has one.
  static std::optional<std::string> read_default(std::string_view key);

  // The desktop's answers on their own.
  // The MIME type of a file named "file.<suffix>"; nothing when the type is unknown.
  static std::optional<std::string> mime_type_of_suffix(std::string_view suffix);
  // `"<absolute program>" %1` for the default application of `mime_type`; nothing when there
  // is none or its program cannot be found.
  static std::optional<std::string> open_command_of_type(std::string_view mime_type);
};

}  // namespace docshare

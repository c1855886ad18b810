// HKEY_CLASSES_ROOT: the registry store's hive, then the desktop's MIME associations via GIO.
#include "docshare/functions/file_associations.h"

#include <gio/gio.h>

#include <memory>
#include <vector>

#include "runtime/registry_store.h"

namespace docshare {
namespace {

// Answers default-value reads by the shape of the key. read_default lets the registry store answer
// first; for a key unknown there, a lone dotted suffix goes to mime_type_of_suffix and a type
// followed by the open-command path goes to open_command_of_type. The two chain, since the type
// from the first read is the middle of the second key. Nothing is kept between calls.
constexpr std::string_view kRoot = "HKEY_CLASSES_ROOT\\";
constexpr std::string_view kOpenCommand = "\\shell\\open\\command";

// Folds ASCII letters only, whatever the locale, so the bytes of multi-byte characters compare
// unchanged.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (lower(s[i]) != lower(prefix[i])) return false;
  }
  return true;
}

bool ends_with_nocase(std::string_view s, std::string_view suffix) {
  // The size test comes first because the subtraction would wrap for a text shorter than the
  // suffix.
  return s.size() >= suffix.size() &&
         starts_with_nocase(s.substr(s.size() - suffix.size()), suffix);
}

struct GFreeDeleter {
  void operator()(gchar* p) const { g_free(p); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

struct GObjectDeleter {
  void operator()(gpointer p) const { g_object_unref(p); }
};

}  // namespace

std::optional<std::string> FileAssociations::read_default(std::string_view key) {
  // kRoot ends in a backslash, so the bare hive name answers nothing.
  if (!starts_with_nocase(key, kRoot)) return std::nullopt;
  std::string value;
  if (rt::RegistryGet(key, "", value) == 1) return value;
  // A key the store holds is the store's answer, even without a default value.
  std::vector<std::string> subkeys;
  if (rt::RegistryKeys(key, subkeys) >= 0) return std::nullopt;

  std::string_view rest = key.substr(kRoot.size());
  // ".txt" passes "txt" on; ".txt\shell" has a further backslash and is no suffix key.
  if (!rest.empty() && rest.front() == '.' && rest.find('\\') == std::string_view::npos) {
    return mime_type_of_suffix(rest.substr(1));
  }
  if (ends_with_nocase(rest, kOpenCommand)) {
    std::string_view type = rest.substr(0, rest.size() - kOpenCommand.size());
    if (type.find('\\') == std::string_view::npos) return open_command_of_type(type);
  }
  return std::nullopt;
}

std::optional<std::string> FileAssociations::mime_type_of_suffix(std::string_view suffix) {
  // A slash would make the desktop look at another file name than "file.<suffix>".
  if (suffix.find('/') != std::string_view::npos) return std::nullopt;
  std::string name = "file." + std::string(suffix);
  gboolean uncertain = FALSE;
  // No file content is passed, so the guess rests on the name alone.
  GText type(g_content_type_guess(name.c_str(), nullptr, 0, &uncertain));
  if (!type || g_content_type_is_unknown(type.get())) return std::nullopt;
  return std::string(type.get());
}

std::optional<std::string> FileAssociations::open_command_of_type(std::string_view mime_type) {
  if (mime_type.empty()) return std::nullopt;
  std::string type(mime_type);
  std::unique_ptr<GAppInfo, GObjectDeleter> app(
      g_app_info_get_default_for_type(type.c_str(), FALSE));
  if (!app) return std::nullopt;
  // The text belongs to app, which must outlive its use here.
  const char* executable = g_app_info_get_executable(app.get());
  if (executable == nullptr || *executable == '\0') return std::nullopt;
  GText program(g_find_program_in_path(executable));
  if (!program || !g_path_is_absolute(program.get())) return std::nullopt;
  return "\"" + std::string(program.get()) + "\" %1";
}

}  // namespace docshare

// File associations through GIO's content types and default applications.
#include "runtime/desktop_associations.h"

#include <gio/gio.h>

#include <memory>
#include <vector>

#include "base/ascii.h"

namespace rt {

namespace {

struct GFreeDeleter {
  void operator()(gchar* p) const { g_free(p); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

struct GObjectDeleter {
  void operator()(gpointer p) const { g_object_unref(p); }
};

// The key's non-empty components after the hive, as written.
std::vector<std::string_view> components(std::string_view key) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start <= key.size()) {
    size_t bs = key.find('\\', start);
    std::string_view part = key.substr(start, bs == key.npos ? key.npos : bs - start);
    if (!part.empty()) out.push_back(part);
    if (bs == key.npos) break;
    start = bs + 1;
  }
  if (!out.empty()) out.erase(out.begin());
  return out;
}

// The MIME type of a file named "file.<suffix>". Names compare without case in the registry,
// so the suffix is lowered: ".DOC" and ".doc" answer alike.
std::optional<std::string> mime_type_of_suffix(std::string_view suffix) {
  // A slash would make the desktop look at another file name than "file.<suffix>".
  if (suffix.empty() || suffix.find('/') != suffix.npos) return std::nullopt;
  std::string name = "file." + base::lowered(suffix);
  gboolean uncertain = FALSE;
  GText type(g_content_type_guess(name.c_str(), nullptr, 0, &uncertain));
  if (!type || g_content_type_is_unknown(type.get())) return std::nullopt;
  return std::string(type.get());
}

// `"<absolute program>" %1` for the default application of `type`.
std::optional<std::string> open_command_of_type(const std::string& type) {
  std::unique_ptr<GAppInfo, GObjectDeleter> app(
      g_app_info_get_default_for_type(type.c_str(), FALSE));
  if (!app) return std::nullopt;
  const char* executable = g_app_info_get_executable(app.get());
  if (executable == nullptr || *executable == '\0') return std::nullopt;
  GText program(g_find_program_in_path(executable));
  if (!program || !g_path_is_absolute(program.get())) return std::nullopt;
  return "\"" + std::string(program.get()) + "\" %1";
}

}  // namespace

std::optional<std::string> desktop_class_lookup(std::string_view key, std::string_view value) {
  if (!value.empty()) return std::nullopt;
  std::vector<std::string_view> parts = components(key);
  if (parts.size() == 1 && parts[0].front() == '.') return mime_type_of_suffix(parts[0].substr(1));
  // Only a MIME type has a default application; the type is passed on as written because
  // GIO matches it exactly.
  if (parts.size() == 4 && base::lowered(parts[1]) == "shell" &&
      base::lowered(parts[2]) == "open" && base::lowered(parts[3]) == "command" &&
      parts[0].find('/') != parts[0].npos) {
    return open_command_of_type(std::string(parts[0]));
  }
  return std::nullopt;
}

}  // namespace rt

// File associations through GIO's content types and default applications.
#include "runtime/desktop_associations.h"

#include <gio/gio.h>

#include <vector>

namespace rt {

namespace {

// The key's components after the hive, lower-cased ASCII.
std::vector<std::string> components(std::string_view key) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : key) {
    if (c == '\\') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  if (!out.empty()) out.erase(out.begin());
  return out;
}

// The absolute path of the program the desktop opens `type` with, or "".
std::string program_for(const std::string& type) {
  GAppInfo* app = g_app_info_get_default_for_type(type.c_str(), FALSE);
  if (app == nullptr) return "";
  std::string path;
  if (const char* exe = g_app_info_get_executable(app)) {
    if (gchar* found = g_find_program_in_path(exe)) {
      path = found;
      g_free(found);
    }
  }
  g_object_unref(app);
  return path;
}

}  // namespace

std::optional<std::string> desktop_class_lookup(std::string_view key, std::string_view value) {
  if (!value.empty()) return std::nullopt;
  std::vector<std::string> parts = components(key);
  if (parts.size() == 1 && parts[0].size() > 1 && parts[0][0] == '.') {
    std::string name = "file" + parts[0];
    gboolean uncertain = FALSE;
    gchar* type = g_content_type_guess(name.c_str(), nullptr, 0, &uncertain);
    if (type == nullptr) return std::nullopt;
    std::string mime = type;
    g_free(type);
    if (uncertain || program_for(mime).empty()) return std::nullopt;
    return mime;
  }
  if (parts.size() == 4 && parts[1] == "shell" && parts[2] == "open" && parts[3] == "command" &&
      parts[0].find('/') != std::string::npos) {
    std::string program = program_for(parts[0]);
    if (program.empty()) return std::nullopt;
    return "\"" + program + "\" \"%1\"";
  }
  return std::nullopt;
}

}  // namespace rt

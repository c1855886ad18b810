// The look-up reads two default values under HKEY_CLASSES_ROOT through the registry functions,
// so it sees what every other reader of the hive sees (the store's keys, and the desktop's
// associations where the store has none), and cuts the answer out of the second with the text
// functions, so that a position counts units as the system's do.
#include "docshare/functions/find_reg_exec.h"

#include <string>

#include "base/text.h"
#include "runtime/registry_store.h"

namespace {

base::Str read_default(const std::string& key) {
  std::string value;
  return rt::RegistryGet(key, "", value) == 1 ? base::Str(value) : base::Str::null();
}

}  // namespace

base::Str find_reg_exec(base::Str hzm_bl) {
  if (hzm_bl.is_null()) hzm_bl = "";
  if (hzm_bl.empty()) return "error";
  // A suffix from data must name one key: no separator, no control character.
  if (!rt::registry_component_ok(hzm_bl.str())) return "error";

  base::Str lx = read_default("HKEY_CLASSES_ROOT\\." + hzm_bl.str());
  if (lx.is_null()) return "error";

  base::Str command = read_default("HKEY_CLASSES_ROOT\\" + lx.str() + "\\shell\\open\\command");
  if (command.is_null()) return "error";

  int32_t p = base::LastPos(command, "\"");
  base::Str before = p > 1 ? base::Left(command, p - 1) : base::Str("");
  return base::Mid(before, 2);
}

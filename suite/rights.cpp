// The rights checks of the sheets; see rights.h.
#include "suite/rights.h"

#include "database/transaction.h"
#include "runtime/class_registry.h"
#include "runtime/menu.h"
#include "suite/globals.h"
#include "suite/rights_check.h"

namespace suite {
namespace {

base::Str& context() {
  static base::Str wm;
  return wm;
}

bool user_has(const base::Str& w_m, const char* op) {
  return has_right(db::execsql, rt::global("user_name").as_str(), rt::global("user_gzfl").as_str(),
                   w_m, op);
}

}  // namespace

void set_rights_context(const base::Str& w_m) { context() = w_m; }
const base::Str& rights_context() { return context(); }

int16_t ckqx(const base::Str& w_m, const base::Str& ckqxbl) {
  (void)ckqxbl;
  const bool add = user_has(w_m, "i");
  const bool del = user_has(w_m, "d");
  const bool save = user_has(w_m, "s");
  if (m_id != nullptr) {
    if (rt::Menu* edit = m_id->find("m_edit")) {
      if (rt::Menu* item = edit->find("m_insert")) item->Enabled = add;
      if (rt::Menu* item = edit->find("m_delete")) item->Enabled = del;
      if (rt::Menu* item = edit->find("m_save")) item->Enabled = save;
    }
  }
  return add && del && save ? 1 : 0;
}

bool ckgnjc(const base::Str& op) { return user_has(context(), op.is_null() ? "" : op.c_str()); }

}  // namespace suite

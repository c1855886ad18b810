// The rights checks of the sheets; see rights.h.
#include "suite/rights.h"

#include <map>

#include "database/transaction.h"
#include "runtime/globals.h"
#include "runtime/menu.h"
#include "runtime/window.h"
#include "suite/globals.h"
#include "suite/rights_check.h"

namespace suite {
namespace {

// The static lives inside the function, so it is built on first use and does not depend on the
// initialisation order of other source files.
base::Str& context() {
  static base::Str wm;
  return wm;
}

// The user and work class are read from the globals at every call, so a different log-in takes
// effect at the next check without clearing anything here.
bool user_has(const base::Str& w_m, const char* op) {
  return has_right(db::execsql, rt::global("user_name").as_str(), rt::global("user_gzfl").as_str(),
                   w_m, op);
}

// The defaults matter: a default-built Commands is what a sheet without a record gets, so every
// command is on.
struct Commands {
  bool insert = true;
  bool erase = true;
  bool save = true;
};

// What ckqx found, per sheet. A closed sheet's entry goes at the next look-up; a closed
// window's address is never reused, so an entry can never pass to a newer sheet.
std::map<const rt::Window*, Commands>& recorded() {
  static std::map<const rt::Window*, Commands> by_sheet;
  return by_sheet;
}

void forget_closed_sheets() {
  std::erase_if(recorded(), [](const auto& entry) { return !rt::IsValid(entry.first); });
}

// The frame is reached through the menu m_id, so with no menu, no valid frame or no active sheet
// the answer is null and nothing gets recorded.
rt::Window* active_sheet() {
  if (m_id == nullptr) return nullptr;
  rt::Window* frame = m_id->ParentWindow();
  return rt::IsValid(frame) ? frame->GetActiveSheet() : nullptr;
}

// Items are found by name, and one that is absent is skipped, so a menu lacking some of them still
// has the others set.
void show(const Commands& c) {
  if (m_id == nullptr) return;
  if (rt::Menu* edit = m_id->find("m_edit")) {
    if (rt::Menu* item = edit->find("m_insert")) item->Enabled = c.insert;
    if (rt::Menu* item = edit->find("m_delete")) item->Enabled = c.erase;
    if (rt::Menu* item = edit->find("m_save")) item->Enabled = c.save;
  }
}

}  // namespace

// The context must change before the commands are shown only by convention: the commands follow
// the active sheet's record, not this name.
void set_rights_context(const base::Str& w_m) {
  context() = w_m;
  show_sheet_commands();
}

const base::Str& rights_context() { return context(); }

int16_t ckqx(const base::Str& w_m, const base::Str& ckqxbl) {
  (void)ckqxbl;
  // The order i, d, s must follow the member order insert, erase, save, since the values are
  // assigned by position.
  const Commands c{user_has(w_m, "i"), user_has(w_m, "d"), user_has(w_m, "s")};
  forget_closed_sheets();
  if (rt::Window* sheet = active_sheet()) {
    recorded()[sheet] = c;
    show(c);
  }
  // The answer does not depend on an active sheet: holding "i" and "s" but not "d" gives 0 even
  // when nothing was recorded.
  return c.insert && c.erase && c.save ? 1 : 0;
}

void show_sheet_commands() {
  forget_closed_sheets();
  rt::Window* sheet = active_sheet();
  const auto it = sheet != nullptr ? recorded().find(sheet) : recorded().end();
  show(it != recorded().end() ? it->second : Commands{});
}

bool user_is_administrator() { return is_administrator(rt::global("user_gzfl").as_str()); }

// A null operation is passed on as "", which has_right refuses for everyone but the administrator.
bool ckgnjc(const base::Str& op) { return user_has(context(), op.is_null() ? "" : op.c_str()); }

}  // namespace suite

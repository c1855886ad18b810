// What the keyword entry form u_dw_gjc and the keyword condition form u_dw_gjc_tj share: the
// current user's scratch rows in gw_gjc_zjgx2, rebuilt for a classification path and read
// back as the form's keyword list, and the generation of a form over the dummy table
// gw_gjc_zjgx laid out by a fixed number of Modify strings.
//
// Invariants: the scratch rows are written and read on execsql, which is neither committed
// nor rolled back; the form is described on sqlca, which is rolled back once after its Modify
// strings. Every text put into a Modify string is quoted and tilde-escaped, so a keyword name
// shows as stored and can never add a property. Nothing here tests a statement's result: a
// failed one leaves what the others did.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "datawindow/data_store.h"

namespace docshare {

// A new keyword list: a datastore over dw_gjc_zjgx2 bound to execsql.
std::unique_ptr<dw::DataStore> new_keyword_list();

// Whether the scratch rows carry a display order (the entry form sorts by it, the condition
// form does not).
enum class ScratchOrder : uint8_t { Displayed, None };

// Looks up the current user's employee number (empty when the login name has no xt_user row)
// and deletes that user's scratch rows. Then, when `wjlb` is not empty, inserts per level of
// the path from level 1 down one row per keyword that gw_gdgjc binds to the level's code (with
// the display order 1000 x level + the binding's order when ScratchOrder::Displayed), fills in
// every scratch row's name and type from gw_bmgjcbm, and retrieves the user's rows into `list`.
// Answers -1 (after the delete) when the length of `wjlb` is no multiple of 3, else the rows
// retrieved (0 when `wjlb` is empty).
int32_t rebuild_scratch_rows(dw::DataStore& list, const base::Str& wjlb, ScratchOrder order);

// The width of a keyword's label: `per_byte` layout units per GBK byte of the name (a null
// name counts as empty).
int32_t label_width(const base::Str& name, int32_t per_byte);

// The generating SELECT and the Modify strings of one build.
class FormLayout {
 public:
  explicit FormLayout(std::size_t strings) : modify_(strings) {}

  // One select item, "<dummy> as <alias>".
  void column(std::string_view dummy, std::string_view alias);
  // Appends "object.property=value" and a TAB to Modify string `i`.
  void set(std::size_t i, std::string_view object, std::string_view property,
           std::string_view value);
  void set(std::size_t i, std::string_view object, std::string_view property, int32_t value);
  // The same with `text` in single quotes, tilde-escaped.
  void set_text(std::size_t i, std::string_view object, std::string_view property,
                std::string_view text);

  // "select", the items, " from gw_gjc_zjgx".
  std::string select() const;
  const std::string& modify(std::size_t i) const { return modify_.at(i); }

  // Generates the form with SyntaxFromSQL on sqlca, creates `form` from it (replacing its
  // whole definition and rows), applies the Modify strings that hold anything in their order
  // and rolls sqlca back. No result is looked at.
  void generate(dw::DataStore& form) const;

 private:
  std::string items_;
  std::vector<std::string> modify_;
};

}  // namespace docshare

// The scratch rows and the generated form of both keyword forms.
#include "docshare/keywords/keyword_forms.h"

#include "base/text.h"
#include "database/transaction.h"
#include "datawindow/syntax_parser.h"
#include "runtime/globals.h"

namespace docshare {

// Supports two keyword forms with a per-user row list and a generator for their layout. The list
// side clears and refills one user's rows on execsql, then hands them back through the caller's
// datastore. FormLayout only gathers text while column and set run; generate turns it into a form,
// so it has to come last.
std::unique_ptr<dw::DataStore> new_keyword_list() {
  auto list = std::make_unique<dw::DataStore>("dw_gjc_zjgx2");
  list->SetTransObject(db::execsql);
  return list;
}

int32_t rebuild_scratch_rows(dw::DataStore& list, const base::Str& wjlb, ScratchOrder order) {
  base::Str ygbh;
  db::execsql.select_into("select ygbh from xt_user where uname = ?",
                          {rt::global("user_name").as_str()}, ygbh);
  // The delete comes before the tests on the path, so an empty or malformed path leaves no rows
  // from an earlier build.
  db::execsql.execute("delete gw_gjc_zjgx2 from gw_gjc_zjgx2 where ygbh = ?", {ygbh});
  if (wjlb.is_null() || wjlb.empty()) return 0;
  const int32_t length = base::Len(wjlb);
  if (length % 3 != 0) return -1;
  for (int32_t level = 1; level <= length / 3; ++level) {
    // A path of length 6 gives two prefixes, its first 3 and then all 6 characters. At level 2 a
    // binding order of 7 becomes 2007, which sorts after level 1 as long as binding orders stay
    // below 1000.
    const base::Str prefix = base::Left(wjlb, 3 * level);
    if (order == ScratchOrder::Displayed) {
      db::execsql.execute(
          "insert into gw_gjc_zjgx2 ( ygbh , gjcbm , sfbl , gjcsx ) select ? , gjcbm , sfbl , "
          "gjcsx + ? from gw_gdgjc where wjlb = ?",
          {ygbh, base::Value(1000 * level), prefix});
    } else {
      db::execsql.execute(
          "insert into gw_gjc_zjgx2 ( ygbh , gjcbm , sfbl ) select ? , gjcbm , sfbl from "
          "gw_gdgjc where wjlb = ?",
          {ygbh, prefix});
    }
  }
  // A name longer than gjchzm's 40 characters is cut, so one long name cannot make the
  // statement fail for every user's rows.
  db::execsql.execute(
      "update gw_gjc_zjgx2 set gw_gjc_zjgx2.gjchzm = substr(gw_bmgjcbm.gjcmc, 1, 40) , "
      "gw_gjc_zjgx2.gjclx = gw_bmgjcbm.gjcsjlx from gw_bmgjcbm , gw_gjc_zjgx2 where "
      "gw_bmgjcbm.gjcbm = gw_gjc_zjgx2.gjcbm");
  return list.Retrieve(ygbh);
}

int32_t label_width(const base::Str& name, int32_t per_byte) {
  // A 4-byte name at 32 units per byte gives 128.
  return per_byte * base::Len(name.is_null() ? base::Str() : name);
}

void FormLayout::column(std::string_view dummy, std::string_view alias) {
  items_ += ' ';
  items_ += dummy;
  items_ += " as ";
  items_ += alias;
  items_ += ',';
}

void FormLayout::set(std::size_t i, std::string_view object, std::string_view property,
                     std::string_view value) {
  // An index beyond the count given to the constructor throws. The value goes in unquoted; free
  // text belongs in set_text.
  std::string& s = modify_.at(i);
  s += object;
  s += '.';
  s += property;
  s += '=';
  s += value;
  s += '\t';
}

void FormLayout::set(std::size_t i, std::string_view object, std::string_view property,
                     int32_t value) {
  set(i, object, property, std::to_string(value));
}

void FormLayout::set_text(std::size_t i, std::string_view object, std::string_view property,
                          std::string_view text) {
  set(i, object, property, dw::SyntaxParser::quote(text));
}

std::string FormLayout::select() const {
  std::string s = "select " + items_;
  s.pop_back();  // the comma after the last item, or the blank when there is none
  return s + " from gw_gjc_zjgx";
}

void FormLayout::generate(dw::DataStore& form) const {
  std::string error;
  const std::string syntax = dw::SyntaxFromSQL(db::sqlca, select(), "style(type=form)", error);
  form.Create(syntax, &error);
  for (const std::string& m : modify_) {
    if (!m.empty()) form.Modify(m);
  }
  // This also undoes whatever the caller has left uncommitted on sqlca.
  db::sqlca.rollback();
}

}  // namespace docshare

// The fuzz bodies and their seeds; see parser_fuzz.h.
#include "parser_fuzz.h"

#include <cstdio>
#include <cstdlib>

#include "datawindow/data_store.h"
#include "datawindow/syntax_parser.h"
#include "dw_fixture.h"

namespace fuzz {

namespace {

// The columns are those the expression seeds name. The expression of c is only a placeholder that
// lets the object read; expression() replaces it with the text under test.
const char* kRows =
    "datawindow style=grid\n"
    "column a char(10)\n"
    "column n long\n"
    "column x decimal(2)\n"
    "column d datetime\n"
    "compute c band=detail expression='a'\n";

// Both ways to write a quote inside quoted text occur: doubled in the select, and ~' in the
// compute, whose expression reads xlh + '(' + string(sfbl) + ')'.
const char* kForm = R"(# every statement once
datawindow style=freeform color=80269524
argument xlh string
column xlh char(10) dbname=gw_wjsx.xlh key update initial='1'
column sfbl long update
code sfbl '是' 1
code sfbl '否' 0
column cjrq datetime update
select 'SELECT xlh, sfbl, cjrq FROM gw_wjsx WHERE xlh = :xlh AND wjm <> ''x'''
update table=gw_wjsx mode=all keychange=update
band detail height=400 color=16777215
text xlh_t band=detail x=9 y=8 width=300 height=64 text='文件序号：' font.height=-9
field xlh x=320 y=8 width=400 height=64 tabsequence=10 edit.limit=10 edit.case=upper
field sfbl x=320 y=150 radiobuttons.columns=2
field cjrq x=320 y=290 editmask.mask='yyyy/mm/dd' format='yyyy年mm月dd日'
compute c_1 band=detail expression='xlh + ~'(~' + string(sfbl) + ~')~''
button b_delete band=detail text='删    除'
)";

// Some reach for the limits: n - 5 is zero on the row where n is 5, and 3000000000 and 99999 *
// 99999 = 9999800001 both exceed a 32-bit integer.
const std::vector<std::string> kExpressions = {
    "a='01' and n=5",
    "not (n >= 0) or isnull(a)",
    "len(a) = 4 and left(a, 2) = 'it'",
    "mid(a, 2, 3) + right(a, 1) = 'x~'y~~'",
    "pos(a, 'b', n) > 0",
    "if(isnull(n), 'none', string(n * 2.5 - x / 3)) = upper(trim(lower(a)))",
    "-(-n) * (x + 1) / (n - 5) <> d",
    "left(a, 3000000000) = mid(a, 99999 * 99999)",
};

// Pieces the mutations insert: the languages' own tokens.
// clang-format off
const std::vector<std::string> kPieces = {
    "(", ")", "'", "\"", "~", "~'", "-", "not ", " and ", " or ", ",", "=", "<>", "<=",
    "left(", "mid(", "pos(", "if(", "len(", "9", ".5", "2147483648", "99999 * 99999", "null",
    "\n", "\n ", " ", "#", "\t", "~t", "column ", "field ", "compute ", "expression=", "band ",
    "code ", "char(", "decimal(", "dddw.name=", "edit.limit=", "x=", "height=", "-1", "yes",
    "\xe6\x96\x87", "\xff", std::string(1, '\0')};
// clang-format on

void check(bool ok, const char* what, std::string_view text) {
  if (ok) return;
  // A view need not end in a null byte, hence the explicit length. Printing stops at a null byte
  // inside the text, so the byte count tells whether more followed.
  std::fprintf(stderr, "fuzz: %s for the text (%zu bytes):\n%.*s\n", what, text.size(),
               static_cast<int>(text.size()), text.data());
  // Aborting works under both the test program and libFuzzer, which reports it as a crash and
  // keeps the input.
  std::abort();
}

}  // namespace

const std::vector<std::string>& expression_seeds() { return kExpressions; }
const std::vector<std::string>& syntax_seeds() {
  // Built on the first call and kept, so callers may hold the reference.
  static const std::vector<std::string> seeds = {kForm, kRows, kCodes, kPeople, kDept};
  return seeds;
}
const std::vector<std::string>& pieces() { return kPieces; }

void expression(std::string_view text) {
  // Built once and never freed, because every input reuses it. The rows stay as set here, but c
  // keeps the last expression that was accepted.
  static dw::DataStore* ds = [] {
    auto* d = new dw::DataStore();
    check(d->Create(kRows) == 1, "the rows' object does not read", kRows);
    d->InsertRow(0);  // all null
    const int r = d->InsertRow(0);
    d->SetItem(r, "a", "it's~文件");
    d->SetItem(r, "n", int32_t{5});
    d->SetItem(r, "x", base::Value(2.5));
    d->SetItem(r, "d", base::DateTime{{2003, 9, 23}, {}});
    return d;
  }();
  const int32_t found = ds->Find(text, 1, ds->RowCount());
  // With two rows the answer must lie between -1 and 2.
  check(found >= -1 && found <= ds->RowCount(), "Find answered no row number", text);
  // A start after the end searches backwards; here only a crash would count.
  ds->Find(text, ds->RowCount(), 1);
  // Quoting makes the whole text one value, whatever it contains. An empty answer means the
  // expression was taken, and only then is it evaluated, on the null row first.
  if (ds->Modify("c.expression=" + dw::SyntaxParser::quote(text)).empty())
    for (int32_t row = 1; row <= ds->RowCount(); ++row) ds->display_text(row, "c");
}

void object_syntax(std::string_view text) {
  dw::SyntaxError err;
  auto def = dw::SyntaxParser::parse(text, &err);
  if (!def) {
    // Refusing a text is fine, but the reader must say why.
    check(!err.reason.empty(), "a refusal without a reason", text);
    return;
  }
  dw::DataStore ds;
  // Create reads the text again on its own, and a refusal at this point is not counted as a
  // failure.
  if (ds.Create(text) != 1) return;
  const int row = ds.InsertRow(0);
  for (const auto& o : def->objects) ds.display_text(row, o.name);
  // The written syntax is read back only to exercise the writer and reader; the result is not
  // checked.
  dw::SyntaxParser::parse(ds.Describe("datawindow.syntax"));
}

}  // namespace fuzz

// u_dw_gjc_tj: the keyword condition form. create_dw generates it for a classification with
// one condition line per keyword bound along the path (connective, keyword name, operator,
// value), all character fields of one entry row; check validates the entered conditions and
// getdata hands each condition's parts out as a caller's WHERE clause needs them.
//
// Invariants: the keyword list gjc_zjgx is created anew at the start of every create_dw, so
// check, getrowcount and getdata can follow any build; condition n is row n of that list,
// whose bz names the condition's value field. Operator and connective lists hold exactly the
// rows the build inserts. getdata's value parts are SQL literals: each text value one quoted
// string, a number value bare only when every element is a number (base::IsNumber).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/value.h"
#include "datawindow/data_store.h"
#include "runtime/data_window.h"

class u_dw_gjc_tj : public rt::DataWindow {
 public:
  u_dw_gjc_tj(rt::GraphicObject* parent, std::string name);

  std::unique_ptr<dw::DataStore> gjc_zjgx;
  bool edit_enabled = false;

  // 100 nothing to build (both arguments empty, or no keyword found), -1 a code whose length
  // is no multiple of 3, 0 built with one empty entry row.
  int16_t create_dw(const base::Str& wjlb, const base::Str& wjxlh);
  // Condition `jls`, or every condition for 0 or less: 0 when they pass, -1 when `jls` is
  // beyond the conditions (no message) or after the message of the first rule that fails.
  int16_t check(int16_t jls);
  int16_t getrowcount();
  // Part `sjlx` ("lj", "bj", "tjz", "gjcbm", "gjclx") of condition `jls`; the number of
  // conditions for 0; "none" beyond them (or below 0); "error" for another part name or a
  // number value that is no number.
  base::Str getdata(int16_t jls, const base::Str& sjlx);

 private:
  void fill_lists();
};

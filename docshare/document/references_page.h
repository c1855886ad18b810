// ReferencesPage: the reference documents of one document (dw_czwjcl: xlh, czwjxlh), as the
// document window and the archiving sheet both list them: choosing a further reference,
// removing one, and opening the cited document for reading. Each window composes one over
// its own list; when the page may act and how the cited document's window is found stay the
// window's own. Nothing here writes to the database.
#pragma once

#include <cstdint>
#include <functional>

#include "base/value.h"
#include "docshare/functions/pass_var_wjsxjnr.h"
#include "runtime/data_window.h"
#include "runtime/window.h"

namespace docshare {

class ReferencesPage {
 public:
  // `xlh` is the window's document serial number; it must outlive the page.
  ReferencesPage(rt::Window& window, rt::DataWindow& list, const base::Str& xlh);

  // add on the page: the document chosen in "w_explorer_nomid_xz" becomes a new row. 100
  // nothing chosen; 0 otherwise, also when a listed document was refused with a notice.
  int32_t choose() const;
  // dele on the page: removes the current row, if any.
  void remove_current() const;
  // The double click: the current row's cited document, when the user may consult it, goes
  // to `open` as the parameter of a reading (dyfs 2).
  void open_cited(const std::function<void(const pass_var_wjsxjnr&)>& open) const;

 private:
  rt::Window& window_;
  rt::DataWindow& list_;
  const base::Str& xlh_;
};

// Whether the user may consult document `xlh`. A refusal is shown, with the reason of a
// check that could not be read.
bool may_consult(const base::Str& xlh);

}  // namespace docshare

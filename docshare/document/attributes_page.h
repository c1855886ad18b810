// AttributesPage: the attributes page of one document, as the document window and the
// archiving sheet both show it: the attribute form (dw_wjsx) on top, the main content under
// "主要内容：" on the left and the classification path under "所属文件类别：" on the right.
// Each window composes one over its own controls and places it by its own geometry; what it
// does on the page beyond these steps (its mode, its change flag) stays its own.
//
// Invariant: the page reads and writes only row 1 of the form, or its current row when a
// save writes; it never retrieves nor updates.
#pragma once

#include <cstdint>
#include <optional>

#include "base/value.h"
#include "docshare/document/u_tv_wjlb.h"
#include "docshare/keywords/u_dw_gjc.h"
#include "runtime/data_window.h"
#include "runtime/multi_line_edit.h"
#include "runtime/static_text.h"
#include "runtime/window.h"

namespace docshare {

class AttributesPage {
 public:
  // Where a window places the page's controls: the form's width, and the height of the
  // content and the path below it, and the path's width.
  struct Geometry {
    int32_t form_width;
    int32_t lower_height;
    int32_t path_width;
  };

  AttributesPage(rt::DataWindow& form, rt::StaticText& content_label, rt::MultiLineEdit& content,
                 rt::StaticText& path_label, u_tv_wjlb& path);

  void lay_out(const Geometry& g) const;
  rt::DataWindow& form() const { return form_; }

  // Shows the retrieved document's main content.
  void show_content() const;
  // The retrieved document's classification code ("" for none).
  base::Str classification() const;
  // Shows the path of `wjlb` and builds `keywords` for it and document `xlh`; a document
  // without a classification is told so instead.
  void show_classification(const base::Str& wjlb, u_dw_gjc& keywords, const base::Str& xlh) const;
  // The path tree's right click: with a document shown, the classification chosen in
  // "w_xzwjlb" from `current`, as replied (its closing character included). Nothing for a
  // cancel: no reply (a chooser closed through its frame), null or "^".
  std::optional<base::Str> choose_classification(rt::Window& window,
                                                 const base::Str& current) const;
  // A chooser's reply without its closing character.
  static base::Str chosen_code(const base::Str& reply);
  // After a new classification `wjlb` was chosen and the path cleared: the keyword page for it
  // and document `xlh`, then its path.
  void reclassify(const base::Str& wjlb, u_dw_gjc& keywords, const base::Str& xlh) const;
  // Before the form's update: the main content and classification `wjlb` go into its current
  // row (row 1 without one).
  void store(const base::Str& wjlb) const;

 private:
  rt::DataWindow& form_;
  rt::StaticText& content_label_;
  rt::MultiLineEdit& content_;
  rt::StaticText& path_label_;
  u_tv_wjlb& path_;
};

}  // namespace docshare

// The attributes page shared by the document window and the archiving sheet; see
// attributes_page.h.
#include "docshare/document/attributes_page.h"

#include <string>

#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"

namespace docshare {

namespace {

constexpr const char* kNoClassification = "该文件没有确定文件类别，文件在某些情况下将不可用";

}  // namespace

AttributesPage::AttributesPage(rt::DataWindow& form, rt::StaticText& content_label,
                               rt::MultiLineEdit& content, rt::StaticText& path_label,
                               u_tv_wjlb& path)
    : form_(form),
      content_label_(content_label),
      content_(content),
      path_label_(path_label),
      path_(path) {}

// The controls stack without overlap: the form ends at 12 + 440 = 452 above the labels at 470, the
// labels end at 534 above the boxes at 540, and the content ends at 9 + 1200 = 1209, left of the
// path at 1250. A change to one of these numbers needs its neighbours checked.
void AttributesPage::lay_out(const Geometry& g) const {
  form_.Move(9, 12);
  form_.Resize(g.form_width, 440);
  form_.Border = false;
  content_label_.Move(9, 470);
  content_label_.Resize(600, 64);
  content_.Move(9, 540);
  content_.Resize(1200, g.lower_height);
  content_.VScrollBar = true;
  content_.Limit = 250;
  path_label_.Move(1250, 470);
  path_label_.Resize(600, 64);
  path_.Move(1250, 540);
  path_.Resize(g.path_width, g.lower_height);
  path_.FaceName = "宋体";
  path_.CharSet = 134;
}

void AttributesPage::show_content() const { content_.Text = form_.GetItemString(1, "zynr").str(); }

base::Str AttributesPage::classification() const {
  return base::Str(form_.GetItemString(1, "wjlb").str());
}

void AttributesPage::show_classification(const base::Str& wjlb, u_dw_gjc& keywords,
                                         const base::Str& xlh) const {
  // An empty code returns before either call, so the path and the keyword page keep whatever they
  // showed.
  if (wjlb.str().empty()) {
    rt::MessageBox("提示", kNoClassification);
    return;
  }
  path_.xswjlb(wjlb);
  keywords.create_dw(wjlb, xlh);
}

std::optional<base::Str> AttributesPage::choose_classification(rt::Window& window,
                                                               const base::Str& current) const {
  // Without a row no document is shown, so the chooser does not open.
  if (form_.RowCount() < 1) return {};
  rt::OpenWithParm("w_xzwjlb", current, &window);
  // The reply is tested before StringParm is read, because a chooser closed through its frame
  // leaves no answer there.
  if (!rt::message.ReplySet()) return {};
  const base::Str reply = rt::message.StringParm;
  if (reply.is_null() || reply.str() == "^") return {};
  return reply;
}

base::Str AttributesPage::chosen_code(const base::Str& reply) {
  const std::string& code = reply.str();
  // Drops the last byte, whatever it is: "001002" plus a closing character gives "001002". An
  // empty reply stays empty.
  return base::Str(code.substr(0, code.empty() ? 0 : code.size() - 1));
}

void AttributesPage::reclassify(const base::Str& wjlb, u_dw_gjc& keywords,
                                const base::Str& xlh) const {
  keywords.create_dw(wjlb, xlh);
  // xswjlb appends its chain to what the tree holds, so the path must have been cleared or the old
  // chain would stay above the new one.
  path_.xswjlb(wjlb);
}

void AttributesPage::store(const base::Str& wjlb) const {
  if (form_.RowCount() < 1) return;
  // Falls back to row 1 when no row is current. The values only enter the form here;
  // update_attributes sends them to the database.
  const int32_t row = form_.GetRow() > 0 ? form_.GetRow() : 1;
  form_.SetItem(row, "zynr", base::Value(std::string(content_.Text)));
  form_.SetItem(row, "wjlb", base::Value(wjlb));
}

}  // namespace docshare

// The classification chooser. Only a double-click chooses; the mark moves with the choice,
// so exactly one item carries it once a choice is made.
#include "docshare/functions/w_xzwjlb.h"

#include "base/text.h"
#include "database/transaction.h"
#include "runtime/message.h"
#include "runtime/window_manager.h"

namespace {
// Shows the classification tree and holds the current choice twice: yxbm has its code, xzjd the
// handle of the marked item. open sets yxbm before the fill, insert_item records the handle of the
// matching item, and a double-click moves both. The confirming button replies from yxbm.
constexpr int16_t kPlain = 3;
constexpr int16_t kChosen = 4;
}  // namespace

w_xzwjlb::w_xzwjlb() : rt::Window(rt::WindowType::Response) {
  Title = "选择文件类别";
  Resize(1202, 1460);
  tv_1.Move(23, 20);
  tv_1.Resize(1138, 1152);
  tv_1.FaceName = "宋体";
  tv_1.TextSize = -10;
  tv_1.LinesAtRoot = true;
  tv_1.BorderStyle = rt::BorderStyle::Lowered;
  // Picture numbers count from 1: kPlain is the second wj1.gif, kChosen is wj3.gif.
  tv_1.set_picture_names({"wj1.gif", "wj2.gif", "wj1.gif", "wj3.gif"});
  tv_1.TabOrder = 10;
  for (rt::CommandButton* b : {&cb_2, &cb_1, &cb_3}) {
    b->FaceName = "Arial";
    b->TextSize = -9;
    b->Resize(334, 108);
  }
  cb_2.Move(96, 1212);
  cb_2.Visible = false;
  cb_2.TabOrder = 20;
  cb_1.Move(434, 1212);
  cb_1.TabOrder = 30;
  cb_3.Move(772, 1212);
  cb_3.TabOrder = 40;

  tv_1.doubleclicked = [this](rt::TreeHandle h) { tv_1_doubleclicked(h); };
  cb_1.clicked = [this] {
    // With 001003 chosen the reply is "001003*"; with no choice it is "*" alone.
    yxbm = yxbm + "*";
    rt::CloseWithReturn(*this, yxbm);
  };
  cb_2.clicked = [this] { rt::CloseWithReturn(*this, "!"); };
  cb_3.clicked = [this] { rt::CloseWithReturn(*this, "^"); };
}

int32_t w_xzwjlb::open() {
  yxbm = rt::message.StringParm;
  if (base::Right(yxbm, 1) == "*") {
    // The star must go before the fill, since insert_item compares yxbm with bare codes.
    yxbm = base::Left(yxbm, base::Len(yxbm) - 1);
    cb_1.Text = "下一步";
    cb_2.Visible = true;
  }
  if (yxbm.is_null()) yxbm = "";

  levels = std::make_unique<docshare::ClassificationLevels>(db::sqlca);
  const rt::ItemBatch batch(tv_1);
  levels->fill([this](const docshare::ClassificationLevels::Node& node, int64_t parent) {
    return insert_item(node, parent);
  });
  return 0;
}

rt::TreeHandle w_xzwjlb::insert_item(const docshare::ClassificationLevels::Node& node,
                                     rt::TreeHandle parent) {
  // A null code arrives as "", which would match an empty preselection, so null_code is tested
  // too.
  const bool chosen = !node.null_code && !yxbm.is_null() && node.code == yxbm.str();
  test.Label.assign(node.name);
  node.code_into(test.Data);
  test.PictureIndex = chosen ? kChosen : kPlain;
  test.SelectedPictureIndex = test.PictureIndex;
  const rt::TreeHandle handle = tv_1.InsertItemLast(parent, test);
  if (chosen) xzjd = handle;
  return handle;
}

void w_xzwjlb::tv_1_doubleclicked(rt::TreeHandle handle) {
  if (handle <= 0) return;
  if (tv_1.GetItem(handle, test) != 1) return;
  // Without this return the code below would mark the item and then unmark it again.
  if (handle == xzjd) return;
  // Copied now, because reading the old item overwrites test.
  const base::Str code = test.Data.as_str();
  test.PictureIndex = kChosen;
  test.SelectedPictureIndex = kChosen;
  tv_1.SetItem(handle, test);
  if (xzjd > 0 && tv_1.GetItem(xzjd, test) == 1) {
    test.PictureIndex = kPlain;
    test.SelectedPictureIndex = kPlain;
    tv_1.SetItem(xzjd, test);
  }
  xzjd = handle;
  yxbm = code;
}

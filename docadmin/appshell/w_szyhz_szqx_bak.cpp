// The module-binding window; see w_szyhz_szqx_bak.h.
#include "docadmin/appshell/w_szyhz_szqx_bak.h"

#include "base/convert.h"
#include "database/transaction.h"
#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"

namespace {

// Shows systems and their modules as a two-level tree and lets the user bind modules to one
// number. Opening the window reads that number from the message and fills two datastores, from
// which the tree is built. A double-click changes the module's row in mk and its picture together,
// and nothing reaches the database until the confirm button updates and commits. These two
// constants are positions in the picture list given to the tree.
constexpr int16_t kUnbound = 3;
constexpr int16_t kBound = 4;

void save_failed() { rt::MessageBox("错误", "本次权限设置出现意外错误，权限设置未能成功"); }

}  // namespace

w_szyhz_szqx_bak::w_szyhz_szqx_bak() : rt::Window(rt::WindowType::Response) {
  Title = "绑定应用模块";
  Center = true;  // its placement is left open: centred on its opener, as every dialog
  TitleBar = true;
  ControlMenu = true;
  Resize(1500, 1700);
  cb_3.Move(900, 1450);
  cb_3.Resize(300, 100);
  cb_3.TabOrder = 30;
  cb_1.Move(300, 1450);
  cb_1.Resize(300, 100);
  cb_1.TabOrder = 20;
  tv_1.Move(40, 40);
  tv_1.Resize(1400, 1360);
  tv_1.BorderStyle = rt::BorderStyle::Lowered;
  tv_1.LinesAtRoot = true;
  tv_1.TabOrder = 10;
  // The order matters, as items refer to pictures by position counted from 1: systems use 1 and 2,
  // modules 3 and 4.
  tv_1.set_picture_names({"Library!", "LibraryOpen!", "NotFound!", "Custom038!"});

  cb_3.clicked = [this] { rt::Close(*this); };
  cb_1.clicked = [this] { cb_1_clicked(); };
  tv_1.doubleclicked = [this](rt::TreeHandle h) { tv_1_doubleclicked(h); };
}

// Both sides are cut to 16 bits before comparing, so a stored 5 matches a txbh of 65541.
bool w_szyhz_szqx_bak::bound(int32_t row) const {
  const base::Value v = mk->GetItemNumber(row, "xttxbh");
  if (v.is_null()) return false;
  return static_cast<int16_t>(base::Long(v.real())) == static_cast<int16_t>(txbh);
}

int32_t w_szyhz_szqx_bak::open() {
  // A number beyond a long keeps its low bits rather than being undefined.
  txbh = base::Long(rt::message.DoubleParm);
  zxt = std::make_unique<dw::DataStore>("dw_zxt");
  zxt->SetTransObject(db::sqlca);
  const int32_t systems = zxt->Retrieve();
  mk = std::make_unique<dw::DataStore>("dw_mkm");
  mk->SetTransObject(db::sqlca);
  const int32_t modules = mk->Retrieve();

  for (int32_t s = 1; s <= systems; ++s) {
    const base::Str code = zxt->GetItemString(s, "zxtm");
    test.Label = zxt->GetItemString(s, "zxthzm").str();
    test.Data = base::Value(code);
    test.PictureIndex = 1;
    test.SelectedPictureIndex = 2;
    const rt::TreeHandle system = tv_1.InsertItemLast(0, test);
    // Finds the system's first module; the inner loop then runs until the code changes. This
    // relies on the rows of one system standing together in mk, since a later separate group would
    // not be shown.
    const int32_t first = mk->find_eq({{"zxtm", base::Value(code)}}, 1, modules);
    // A system without modules stays in the tree as an item with no children.
    if (first < 1) continue;
    for (int32_t m = first; m <= modules; ++m) {
      if (mk->GetItemString(m, "zxtm") != code) break;
      test.Label = mk->GetItemString(m, "gnmm").str();
      test.Data = base::Value(mk->GetItemString(m, "dyyym"));
      test.PictureIndex = bound(m) ? kBound : kUnbound;
      test.SelectedPictureIndex = test.PictureIndex;
      tv_1.InsertItemLast(system, test);
    }
  }
  return 0;
}

void w_szyhz_szqx_bak::tv_1_doubleclicked(rt::TreeHandle handle) {
  if (tv_1.GetItem(handle, test) != 1) return;
  // Level 2 is a module; a double-click on a system changes no binding.
  if (test.Level == 2) {
    rt::TreeViewItem system;
    if (tv_1.GetItem(tv_1.FindItem(rt::TreeNavigation::ParentTreeItem, handle), system) != 1) {
      return;
    }
    // The module's own code is looked up together with its parent's, so the same dyyym under
    // another system is not picked.
    const int32_t row = mk->find_eq(
        {{"zxtm", base::Value(system.Data.as_str())}, {"dyyym", base::Value(test.Data.as_str())}},
        1, mk->RowCount());
    if (row < 1) return;
    if (bound(row)) {
      mk->SetItem(row, "xttxbh", base::Value(int32_t{0}));
      test.PictureIndex = kUnbound;
    } else {
      mk->SetItem(row, "xttxbh", base::Value(txbh));
      test.PictureIndex = kBound;
    }
    test.SelectedPictureIndex = test.PictureIndex;
  }
  tv_1.SetItem(handle, test);
}

void w_szyhz_szqx_bak::cb_1_clicked() {
  if (mk->Update() != 1) {
    save_failed();
    db::sqlca.rollback();
  } else if (!db::sqlca.commit()) {
    save_failed();
  }
  // The window closes whether or not the save worked, so another try means opening it again.
  rt::Close(*this);
}

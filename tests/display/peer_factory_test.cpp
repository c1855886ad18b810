// The choice of a peer: every runtime object gets the builder of its own runtime class,
// whatever order the builders were added in, also where one class derives from another (a
// tab page is a user object) and where a script derived a class of its own.
#include "display/qt/peer_factory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/check_box.h"
#include "runtime/command_button.h"
#include "runtime/data_window.h"
#include "runtime/drop_down_list_box.h"
#include "runtime/edit_mask.h"
#include "runtime/group_box.h"
#include "runtime/list_view.h"
#include "runtime/mdi_client.h"
#include "runtime/menu.h"
#include "runtime/multi_line_edit.h"
#include "runtime/picture.h"
#include "runtime/radio_button.h"
#include "runtime/single_line_edit.h"
#include "runtime/static_text.h"
#include "runtime/tab.h"
#include "runtime/tab_page.h"
#include "runtime/tree_view.h"
#include "runtime/user_object.h"
#include "runtime/window.h"

namespace {

using rt::ObjectType;

// A peer that tells which builder made it.
struct Made : rt::Peer {
  explicit Made(ObjectType t) : type(t) {}
  ObjectType type;
};

qtd::PeerFactory::Builder making(ObjectType t) {
  return [t](rt::Object&) { return std::make_unique<Made>(t); };
}

ObjectType made_by(const qtd::PeerFactory& f, rt::Object& o) {
  const auto peer = f.make(o);
  return peer ? static_cast<const Made&>(*peer).type : ObjectType::NonVisual;
}

class u_dw_peer : public rt::DataWindow {
 public:
  using rt::DataWindow::DataWindow;
};
class u_page_peer : public rt::TabPage {
 public:
  using rt::TabPage::TabPage;
};
class m_peer : public rt::Menu {};

class w_peer : public rt::Window {
 public:
  rt::CommandButton cb_1{this, "cb_1"};
  rt::StaticText st_1{this, "st_1"};
  rt::SingleLineEdit sle_1{this, "sle_1"};
  rt::MultiLineEdit mle_1{this, "mle_1"};
  rt::EditMask em_1{this, "em_1"};
  rt::CheckBox cbx_1{this, "cbx_1"};
  rt::RadioButton rb_1{this, "rb_1"};
  rt::GroupBox gb_1{this, "gb_1"};
  rt::DropDownListBox ddlb_1{this, "ddlb_1"};
  rt::Picture p_1{this, "p_1"};
  rt::ListView lv_1{this, "lv_1"};
  rt::TreeView tv_1{this, "tv_1"};
  rt::DataWindow dw_1{this, "dw_1"};
  u_dw_peer dw_2{this, "dw_2"};
  rt::UserObject uo_1{this, "uo_1"};
  rt::Tab tab_1{this, "tab_1"};
  rt::TabPage tabpage_1{&tab_1, "tabpage_1"};
  u_page_peer tabpage_2{&tab_1, "tabpage_2"};
  rt::MdiClient mdi_1{this};
  m_peer menu;
};

TEST(PeerChoice, EachObjectGetsItsOwnClasssBuilderWhateverTheOrderOfRegistration) {
  w_peer w;
  const std::vector<std::pair<rt::Object*, ObjectType>> cases = {
      {&w, ObjectType::Window},
      {&w.menu, ObjectType::Menu},
      {&w.cb_1, ObjectType::CommandButton},
      {&w.st_1, ObjectType::StaticText},
      {&w.sle_1, ObjectType::SingleLineEdit},
      {&w.mle_1, ObjectType::MultiLineEdit},
      {&w.em_1, ObjectType::EditMask},
      {&w.cbx_1, ObjectType::CheckBox},
      {&w.rb_1, ObjectType::RadioButton},
      {&w.gb_1, ObjectType::GroupBox},
      {&w.ddlb_1, ObjectType::DropDownListBox},
      {&w.p_1, ObjectType::Picture},
      {&w.lv_1, ObjectType::ListView},
      {&w.tv_1, ObjectType::TreeView},
      {&w.dw_1, ObjectType::DataWindow},
      {&w.dw_2, ObjectType::DataWindow},
      {&w.uo_1, ObjectType::UserObject},
      {&w.tab_1, ObjectType::Tab},
      {&w.tabpage_1, ObjectType::TabPage},
      {&w.tabpage_2, ObjectType::TabPage},
      {&w.mdi_1, ObjectType::MdiClient},
  };
  // Each base class comes before the classes derived from it in one of the two orders and
  // after them in the other, so a choice that tries the builders in turn fails one of them.
  std::vector<ObjectType> order;
  for (const auto& [object, type] : cases) {
    if (std::find(order.begin(), order.end(), type) == order.end()) order.push_back(type);
  }
  for (bool reversed : {false, true}) {
    if (reversed) std::reverse(order.begin(), order.end());
    qtd::PeerFactory f;
    for (ObjectType t : order) ASSERT_TRUE(f.add(t, making(t)));
    for (const auto& [object, type] : cases) {
      EXPECT_EQ(made_by(f, *object), type) << object->ClassName() << (reversed ? " reversed" : "");
    }
  }
}

TEST(PeerChoice, ATypeHasOneBuilderAndADerivedTypeNeverBorrowsItsBasesBuilder) {
  w_peer w;
  rt::Structure record;
  qtd::PeerFactory f;
  ASSERT_TRUE(f.add(ObjectType::UserObject, making(ObjectType::UserObject)));
  EXPECT_FALSE(f.add(ObjectType::UserObject, making(ObjectType::TabPage)));
  EXPECT_EQ(made_by(f, w.uo_1), ObjectType::UserObject);  // the first builder stays
  EXPECT_EQ(f.make(w.tabpage_1), nullptr);
  EXPECT_EQ(f.make(record), nullptr);
}

}  // namespace

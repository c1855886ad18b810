// How the parameter records travel: a copy of the record into the receiver's rece, while a
// datastore field stays a reference to the sender's own, through which a change comes back.
#include <gtest/gtest.h>

#include "docshare/functions/classification_levels.h"
#include "docshare/functions/pass_var_flbm1.h"
#include "docshare/functions/pass_var_wjsxjnr.h"
#include "runtime/message.h"
#include "runtime/window_manager.h"
#include "tests/docshare/docshare_fixture.h"

namespace {

// Receivers shaped as the document window and the classification editor take their records.
class w_takes_document : public rt::Window {
 public:
  w_takes_document() : rt::Window(rt::WindowType::Main) {}
  pass_var_wjsxjnr rece;
  int32_t open() override {
    rece = *rt::message.PowerObjectParmAs<pass_var_wjsxjnr>();
    return 0;
  }
};

class w_takes_node : public rt::Window {
 public:
  w_takes_node() : rt::Window(rt::WindowType::Response) {}
  pass_var_flbm1 rece;
  int32_t open() override {
    rece = *rt::message.PowerObjectParmAs<pass_var_flbm1>();
    rece.jj->SetItem(rece.currentrow, "bmnr", base::Value("改名"));
    rt::Close(*this);
    return 0;
  }
};

class ParameterRecords : public docshare_test::Database {};

TEST_F(ParameterRecords, ValuesAreCopiedAndDatastoresShared) {
  rt::classes().add_window<w_takes_document>("w_takes_document");
  rt::classes().add_window<w_takes_node>("w_takes_node");

  pass_var_wjsxjnr doc;
  doc.wj_xlh = "0000000042";
  doc.dyfs = 1;
  ASSERT_EQ(rt::OpenWithParm("w_takes_document", doc), 1);
  doc.wj_xlh = "changed";
  auto* shown = dynamic_cast<w_takes_document*>(rt::classes().global_window("w_takes_document"));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->rece.wj_xlh, "0000000042");
  EXPECT_EQ(shown->rece.dyfs, 1);

  exec(
      "insert into gw_bmfl2 (sjbm, bm, bmnr) values ('001', '001', '收文'), "
      "('001', '002', '发文')");
  docshare::ClassificationLevels levels(db::sqlca);
  ASSERT_EQ(levels.retrieve(2, "001"), 2);
  pass_var_flbm1 node;
  node.jj = &levels.ej;
  node.currentrow = 2;
  node.js = 2;
  ASSERT_EQ(rt::OpenWithParm("w_takes_node", node), 1);
  EXPECT_EQ(levels.ej.GetItemString(2, "bmnr"), "改名");
}

}  // namespace

// The start-up's stand-in for the modules that open this module's windows by name: a record
// written as text, refused in words when it does not fit, and the document window it opens.
#include <gtest/gtest.h>

#include <string>

#include "app/xtgl_main.h"
#include "docshare/document/w_wjsxjnr.h"
#include "docshare/functions/pass_var_wjsxjnr.h"
#include "runtime/class_registry.h"
#include "tests/docadmin/appshell/shell_fixture.h"

namespace {

// Checks the two steps from text to an open window. record_from_text turns the text into a typed
// record, or answers null and puts the reason in why; open_by_class_name passes the record to the
// window it opens. The first two tests need only the parser and run without the fixture, while the
// last starts as the administrator and reads the record back from the window's rece.
class OpenByName : public shell_test::Shell {};

TEST(RecordFromText, FillsTheNamedFieldsOfTheNamedType) {
  struct Case {
    const char* text;
    const char* wj_xlh;
    int dyfs;
  };
  // The cases also fix that extra blanks and field order do not matter, that an empty value is
  // accepted for text, and that the last of a repeated field counts: dyfs=-1 dyfs=1 gives 1.
  for (const Case& c :
       {Case{"pass_var_wjsxjnr wj_xlh=0000000001 dyfs=0", "0000000001", 0},
        Case{"  pass_var_wjsxjnr   dyfs=2  wj_xlh=0000000007 ", "0000000007", 2},
        Case{"pass_var_wjsxjnr wj_xlh=", "", 0}, Case{"pass_var_wjsxjnr dyfs=-1 dyfs=1", "", 1}}) {
    SCOPED_TRACE(c.text);
    std::string why;
    const auto record = record_from_text(c.text, why);
    ASSERT_NE(record, nullptr) << why;
    const auto* parm = dynamic_cast<const pass_var_wjsxjnr*>(record.get());
    ASSERT_NE(parm, nullptr);
    EXPECT_EQ(parm->wj_xlh.str(), c.wj_xlh);
    EXPECT_EQ(parm->dyfs, c.dyfs);
  }
}

TEST(RecordFromText, RefusesInWordsWhatDoesNotFit) {
  struct Case {
    const char* text;
    const char* why;
  };
  const std::string fields = "its fields: wj_xlh (text), dyfs (a whole number)";
  for (const Case& c : {
           Case{"", "no record type given"},
           Case{"pass_var_xyz wj_xlh=1", "unknown record type pass_var_xyz"},
           Case{"pass_var_wjsxjnr xlh=0000000001", "pass_var_wjsxjnr has no field xlh"},
           Case{"pass_var_wjsxjnr wj_xlh", "\"wj_xlh\" is not FIELD=VALUE"},
           Case{"pass_var_wjsxjnr =0", "\"=0\" is not FIELD=VALUE"},
           Case{"pass_var_wjsxjnr dyfs=edit", "the value \"edit\" does not fit dyfs"},
           Case{"pass_var_wjsxjnr dyfs=0.5", "the value \"0.5\" does not fit dyfs"},
           Case{"pass_var_wjsxjnr dyfs=70000", "the value \"70000\" does not fit dyfs"},
       }) {
    SCOPED_TRACE(c.text);
    std::string why;
    EXPECT_EQ(record_from_text(c.text, why), nullptr);
    // rfind from position 0 can match only at the start, so why must begin with the expected words
    // and may go on after them.
    EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
    // A refused field or value names the type's fields.
    if (why.find(" field ") != std::string::npos || why.find("does not fit") != std::string::npos) {
      // The search is case-sensitive: "has no field xlh" reaches this check, "is not FIELD=VALUE"
      // does not.
      EXPECT_NE(why.find(fields), std::string::npos) << why;
    }
  }
}

TEST_F(OpenByName, ARecordOpensTheDocumentWindowInEditMode) {
  start_as_admin();
  for (const int dyfs : {0, 1}) {
    SCOPED_TRACE(dyfs);
    std::string why;
    auto record =
        record_from_text("pass_var_wjsxjnr wj_xlh=0000000001 dyfs=" + std::to_string(dyfs), why);
    ASSERT_NE(record, nullptr) << why;
    ASSERT_EQ(open_by_class_name("w_wjsxjnr", record), 1);
    auto* w = dynamic_cast<w_wjsxjnr*>(rt::classes().global_window("w_wjsxjnr"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->rece.wj_xlh.str(), "0000000001");
    EXPECT_EQ(w->rece.dyfs, dyfs);
    EXPECT_EQ(w->cb_1.Visible, dyfs == 0);  // the save
    EXPECT_EQ(w->dw_2.edit_enabled, dyfs == 0);
    // Closed in each pass, so the next lookup by class name does not meet the window of the pass
    // before.
    rt::Close(*w);
  }
}

}  // namespace

// w_nbyjcdgl "内部邮件传递管理": the internal-mail management sheet. Finds the documents still
// in circulation (no archiver yet) by serial number, or by creator with or without a range of
// creation days, opens one read-only, archives it (process) or purges it with its routing
// records (erase); F2 in the creator field picks a person.
//
// Invariants: the list shows the result of the last search only; an archive or a purge runs
// as one transaction on sqlca, every statement and the commit tested, so a failure changes
// nothing and puts the list's row back as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/value.h"
#include "runtime/edit_mask.h"
#include "runtime/single_line_edit.h"
#include "runtime/static_text.h"
#include "suite/w_tycx.h"

class w_nbyjcdgl : public suite::w_tycx {
 public:
  w_nbyjcdgl();

  rt::StaticText st_1{this, "st_1", "文件序列号："};
  rt::SingleLineEdit sle_2{this, "sle_2"};
  rt::StaticText st_2{this, "st_2", "创建人编号："};
  rt::SingleLineEdit sle_1{this, "sle_1"};
  rt::StaticText st_3{this, "st_3", "文件创建日期起："};
  rt::EditMask em_1{this, "em_1", "yyyy/mm/dd", rt::MaskDataType::Date};
  rt::StaticText st_4{this, "st_4", "止："};
  rt::EditMask em_2{this, "em_2", "yyyy/mm/dd", rt::MaskDataType::Date};

  // The log-in user's employee number, the archiver.
  base::Str ygbhh;

  int32_t open() override;
  int32_t activate() override;

  int32_t retrievedw();
  int32_t process();
  int32_t erase();

 private:
  void sle_1_keydown(rt::Key key);
  // Writes the list's change, deletes the document's rows of `tables` and commits; on the
  // first failure rolls back, restores the row and shows the database's error.
  bool write_with(const base::Str& xlh, const std::vector<const char*>& tables);
};

// The save steps shared by the document window and the archiving sheet; see save_chain.h.
#include "docshare/document/save_chain.h"

#include <string>

#include "database/transaction.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"
#include "suite/database_error.h"

namespace docshare {

namespace {

// Followed by the database's text, for a refused attachment update and a refused commit.
constexpr const char* kSaveFailed = "数据库保存错";

}  // namespace

// Runs the steps in list order and stops at the first one that answers a failure. That failure
// goes back to the caller, whose save can take its answer from it.
std::optional<SaveFailure> run_save_steps(rt::Window& window, const std::vector<SaveStep>& steps) {
  for (const SaveStep& step : steps) {
    std::optional<SaveFailure> failed = step();
    if (!failed) continue;
    if (failed->ending == SaveEnding::Close) {
      // The rollback comes first here, so the transaction is not held open while the box waits for
      // the user. The text was already copied into the failure, so the rollback cannot change it.
      db::sqlca.rollback();
      if (!failed->title.empty()) rt::MessageBox(failed->title, failed->text);
      rt::Close(window);
    } else {
      // In this branch the transaction stays open until the user has dismissed the box.
      if (!failed->title.empty()) rt::MessageBox(failed->title, failed->text);
      db::sqlca.rollback();
    }
    return failed;
  }
  return {};
}

// Reads sqlca's error text at the moment of the call, so call it right after the refused write,
// before another statement or a rollback on sqlca.
SaveFailure attributes_failure() {
  return {"错误", suite::with_reason("保存基本属性时，数据库操作错！！！", db::sqlca.SQLErrText)};
}

SaveStep update_attributes(const AttributesPage& page, const base::Str& wjlb) {
  // The step holds references, so the page and wjlb must outlive it, and wjlb is read when the
  // step runs, not when the list is built.
  return [&page, &wjlb]() -> std::optional<SaveFailure> {
    rt::DataWindow& form = page.form();
    // Typing still in the edit field goes into the form first; store then sets the content and
    // classification over it, and only then is the row sent.
    form.AcceptText();
    page.store(wjlb);
    // Change flags stay until the final commit, so a save that fails later sends them again.
    if (form.Update(true, false) != 1) return attributes_failure();
    return {};
  };
}

SaveStep save_keywords(u_dw_gjc& keywords, const base::Str& xlh, std::function<void()> committed) {
  return [&keywords, &xlh, committed = std::move(committed)]() -> std::optional<SaveFailure> {
    keywords.AcceptText();
    // A page without keyword rows counts as saved, and `committed` is not called.
    if (keywords.RowCount() < 1) return {};
    const int16_t r = keywords.save(xlh);
    // This case gets its own message without database text, since the user can cure it by filling
    // in the keyword.
    if (r == u_dw_gjc::kMandatoryWithoutValue) {
      return SaveFailure{"提示", "有必录的关键词未录入内容，请检查，保存中断"};
    }
    if (r < 0) {
      return SaveFailure{"提示", suite::with_reason("保存关键词时，数据库出错，保存中断，出错码：" +
                                                        std::to_string(r),
                                                    keywords.save_error)};
    }
    // Only 0 triggers the callback; a positive result passes as a success without it. The callback
    // is tested because it is empty by default, and calling an empty std::function throws.
    if (r == 0 && committed) committed();
    return {};
  };
}

SaveStep update_attachments(rt::DataWindow& list, SaveEnding ending) {
  return [&list, ending]() -> std::optional<SaveFailure> {
    if (list.Update(true, false) == 1) return {};
    return SaveFailure{"错误", std::string(kSaveFailed) + db::sqlca.SQLErrText, ending};
  };
}

SaveStep upload_attachments(AttachmentFiles& files, std::vector<int32_t>& unreadable,
                            SaveEnding ending) {
  return [&files, &unreadable, ending]() -> std::optional<SaveFailure> {
    if (files.upload(unreadable)) return {};
    // The empty title suppresses the box only; run_save_steps still rolls back and, for Close,
    // closes the window.
    return SaveFailure{"", "", ending};
  };
}

SaveStep update_references(rt::DataWindow& list) {
  return [&list]() -> std::optional<SaveFailure> {
    list.AcceptText();
    if (list.Update(true, false) == 1) return {};
    return SaveFailure{"错误",
                       suite::with_reason("保存参照文件时，数据库操作错", db::sqlca.SQLErrText)};
  };
}

bool commit_save(const std::vector<int32_t>& unreadable) {
  // Unreadable files do not stop the commit. Rows 2 and 5 give one box with two lines, and the
  // rest of the save still goes through.
  if (!unreadable.empty()) {
    std::string lines;
    for (const int32_t r : unreadable) {
      if (!lines.empty()) lines += "\n";
      lines += "第" + std::to_string(r) + "行记录附件的文件无法读取，其内容未保存";
    }
    rt::MessageBox("提示", lines);
  }
  if (db::sqlca.commit()) return true;
  rt::MessageBox("错误", std::string(kSaveFailed) + db::sqlca.SQLErrText);
  return false;
}

}  // namespace docshare

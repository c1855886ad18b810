// The failures the save tests of the document window and the archiving sheet inject: a
// statement on sqlca failing by pattern, the database failures a user cannot tell from a
// refused entry without the database's own words, and the steps of the save they share with
// the box each shows, so that a test can check every box names the reason.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "database/fault_injector.h"

namespace test_support {

// The statement on sqlca matching `pattern` fails, after `skip` matches, with `sqlcode`.
inline db::Fault save_fault(const char* pattern, int skip = 0, int sqlcode = -1) {
  db::Fault f;
  f.pattern = pattern;
  f.connection = "sqlca";
  f.skip = skip;
  f.sqlcode = sqlcode;
  return f;
}

// A full disk (the engine's code and text) and a lost server connection (the layer's text).
inline const std::vector<std::pair<int, std::string>> kDatabaseFailures = {
    {13, "database or disk is full"},
    {-1,
     "the connection to the database server was lost; writes not yet committed are lost and the "
     "program does not reconnect by itself: log in again"}};

// A step of a save: the statement that fails in it and the box that then shows, where "%"
// stands for the database's reason.
struct FailingStep {
  const char* pattern;
  int skip;
  const char* title;
  std::string text;
};

// The steps both saves go through.
inline const std::vector<FailingStep> kSharedSaveSteps = {
    {"UPDATE gw_wjsx", 0, "错误", "保存基本属性时，数据库操作错！！！\n%"},
    {"update gw_bmgjcnr", 0, "提示", "保存关键词时，数据库出错，保存中断，出错码：-1\n%"},
    {"INSERT INTO gw_wjnr", 0, "错误", "数据库保存错%"},
    {"set wjnr", 0, "错误", "第1行记录附件内容保存错，错误信息：%；要继续保存其它附件吗？"},
    {"gw_czwjb", 0, "错误", "保存参照文件时，数据库操作错\n%"},
    {"COMMIT", 1, "错误", "数据库保存错%"},
};

// Makes `step`'s statement fail with `failure` (code, reason) and answers the text of the box
// that then shows.
inline std::string inject(const FailingStep& step, const std::pair<int, std::string>& failure) {
  db::Fault f = save_fault(step.pattern, step.skip);
  f.dbcode = failure.first;
  f.text = failure.second;
  db::faults().add(f);
  std::string text = step.text;
  text.replace(text.find('%'), 1, failure.second);
  return text;
}

}  // namespace test_support

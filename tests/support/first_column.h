// What a query answers, as text, for the fixtures' checks: the first column of each row, read
// row by row, so a test's SQL needs no aggregate that only one engine has (such as
// group_concat); one value; each row whole.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/convert.h"
#include "database/transaction.h"

namespace test_support {

// In the order `t` answers them; "<null>" for a null. A failing query fails the test.
inline std::vector<std::string> first_column(db::Transaction& t, const std::string& sql,
                                             const db::Params& params = {}) {
  std::vector<std::string> out;
  EXPECT_EQ(t.query(sql, params,
                    [&out](const db::Row& row) {
                      const base::Str v = base::String(row.at(0));
                      out.push_back(v.is_null() ? "<null>" : v.str());
                      return true;
                    }),
            0)
      << sql << ": " << t.SQLErrText;
  return out;
}

// The same joined by `separator`; "" for no row.
inline std::string first_column_joined(db::Transaction& t, const std::string& sql,
                                       const std::string& separator,
                                       const db::Params& params = {}) {
  std::string out;
  const std::vector<std::string> values = first_column(t, sql, params);
  for (size_t i = 0; i < values.size(); ++i) out += (i == 0 ? "" : separator) + values[i];
  return out;
}

// The first value `sql` answers, or `null_text` for a null or no row.
inline std::string one_value(db::Transaction& t, const std::string& sql,
                             const db::Params& params = {}, const std::string& null_text = "null") {
  base::Value v;
  t.select_into(sql, params, v);
  return v.is_null() ? null_text : base::String(v).str();
}

// Each row `sql` answers, its columns joined by " | ", a null as "<null>". A failing query
// fails the test.
inline std::vector<std::string> whole_rows(db::Transaction& t, const std::string& sql) {
  db::RowSet set;
  EXPECT_EQ(t.retrieve(sql, {}, set), 0) << t.SQLErrText;
  std::vector<std::string> out;
  for (const db::Row& r : set.rows) {
    std::string line;
    for (const base::Value& v : r) {
      if (!line.empty()) line += " | ";
      line += v.is_null() ? "<null>" : base::String(v).str();
    }
    out.push_back(line);
  }
  return out;
}

}  // namespace test_support

// The first column of each row a query answers, as text, read row by row, so a test's SQL
// needs no aggregate that only one engine has (such as group_concat).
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

}  // namespace test_support

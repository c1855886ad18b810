// The result columns of a custom query: each display column fills one column of the result
// table, named by a letter for its keyword type and a number without leading zero, counted
// per letter from 1 in display-column order: "s1" to "s10" for text and code-list columns
// together, "d1" to "d5" for dates, "m1" to "m10" for numbers. The numbering starts afresh at
// every allocation, so the names always follow the columns as they stand. The editor's
// preview page and its compile hand them out through this one allocation; they differ only
// in where a row's type comes from and in what they do with each row afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/value.h"
#include "datawindow/data_store.h"

namespace customquery {

// What a display column's type gives it.
struct ResultColumn {
  std::string name;          // "s1" .. "m10"; empty when the type is none of the four
  std::string value_column;  // the keyword-value column of the type ("gjcnr_str", ...)
};

// The keyword type ("zf", "bm", "rq", "sz") of a display-column row.
using TypeSource = std::function<base::Str(int32_t row)>;
// Runs for each visited row once its result column is settled (also for a row without one of
// the four types, with an empty name); answers 0 to go on, or the answer to stop with.
using RowStep = std::function<int32_t(int32_t row, const ResultColumn& column)>;

// The keyword-value column that holds values of keyword type `type`: "gjcnr_str" for "zf" and
// "bm", "gjcnr_datetime" for "rq", "gjcnr_money" for "sz"; empty for any other type.
std::string value_column(const base::Str& type);

// A result-column limit was reached; its message (title "提示") has been shown.
inline constexpr int32_t kLimitRefused = -1;

// Visits the rows of `columns` (display columns, buffer order), takes each row's type from
// `type_of`, writes the row's result column into its `jgbzdm` (a row without one of the four
// types keeps what it held) and runs `step`. Answers 0 when every row was visited,
// kLimitRefused at a limit (the rows before it keep their new result columns, that row and
// the later ones theirs), or the answer with which `step` stopped.
int32_t allocate_result_columns(dw::DataStore& columns, const TypeSource& type_of,
                                const RowStep& step = {});

}  // namespace customquery

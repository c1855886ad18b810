// The one allocation of result columns; see result_columns.h.
#include "docadmin/customquery/result_columns.h"

#include "docshare/keywords/keyword_types.h"
#include "runtime/system_functions.h"

namespace customquery {

namespace {

// One letter's counter: its letter, its limit and the message at the limit.
struct Counter {
  // The letter is joined with the number to make the column name, so it must match the column
  // names the preview builds for dw_4.
  const char* letter;
  int32_t limit;
  const char* full;
  // The next number to hand out, not the count so far. With limit 5, five dates take 1 to 5 and
  // leave 6 here, and the sixth date is refused because 6 > 5.
  int32_t next = 1;
};

}  // namespace

// Text and code-list types share one value column, just as they share one counter below. Callers
// read the empty answer as "no known type", so a new type needs a branch both here and in the
// counter choice of the allocation.
std::string value_column(const base::Str& type) {
  if (docshare::is_keyword_type(type, docshare::kTextType) ||
      docshare::is_keyword_type(type, docshare::kCodeType))
    return "gjcnr_str";
  if (docshare::is_keyword_type(type, docshare::kDateType)) return "gjcnr_datetime";
  if (docshare::is_keyword_type(type, docshare::kNumberType)) return "gjcnr_money";
  return "";
}

int32_t allocate_result_columns(dw::DataStore& columns, const TypeSource& type_of,
                                const RowStep& step) {
  Counter text{"s", 10, "最多只能有10个字符或编码型显示列"};
  Counter date{"d", 5, "最多只能有5个日期型显示列"};
  Counter number{"m", 10, "最多只能有10个数字型显示列"};
  const int32_t rows = columns.RowCount();
  for (int32_t row = 1; row <= rows; ++row) {
    // Asked once per row and before the limit test, so whatever the source does besides answering,
    // such as compile storing the type in xsllx, also happens for the row that is then refused.
    const base::Str type = type_of(row);
    Counter* counter = nullptr;
    if (docshare::is_keyword_type(type, docshare::kTextType) ||
        docshare::is_keyword_type(type, docshare::kCodeType))
      counter = &text;
    if (docshare::is_keyword_type(type, docshare::kDateType)) counter = &date;
    if (docshare::is_keyword_type(type, docshare::kNumberType)) counter = &number;
    ResultColumn column;
    if (counter != nullptr) {
      // Tested before the name is built, so a refused row is neither renamed nor passed to the
      // step.
      if (counter->next > counter->limit) {
        rt::MessageBox("提示", counter->full);
        return kLimitRefused;
      }
      // Rows of types zf, rq, bm, sz get s1, d1, s2, m1: the code-list row continues the text
      // counter.
      column.name = counter->letter + std::to_string(counter->next++);
      column.value_column = value_column(type);
      columns.SetItem(row, "jgbzdm", base::Value(column.name));
    }
    // The default step is an empty std::function, and calling one throws, hence the test.
    if (step) {
      const int32_t answer = step(row, column);
      if (answer != 0) return answer;
    }
  }
  return 0;
}

}  // namespace customquery

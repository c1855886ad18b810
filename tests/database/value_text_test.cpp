// The datetime texts a column can hold, read back as values: the forms the engines write, and
// near misses of them that must fall to 1900-01-01 (or keep only the part that is sound).
#include "database/value_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using base::Date;
using base::DateTime;
using base::Time;

struct Case {
  const char* text;
  DateTime want;
};

const DateTime kNone{};
const Date kDay{2024, 3, 5};

const Case kCases[] = {
    // as the engines write them
    {"2024-03-05 14:07:09", {kDay, {14, 7, 9}}},
    {"2024-03-05 14:07:09.5", {kDay, {14, 7, 9, 500000}}},
    {"2024-03-05 14:07:09.000042", {kDay, {14, 7, 9, 42}}},
    {"2024-03-05 14:07:09.1234567", {kDay, {14, 7, 9, 123456}}},
    {"2024-03-05", {kDay, {}}},
    {"14:07:09", {Date{}, {14, 7, 9}}},
    {"14:07:09.25", {Date{}, {14, 7, 9, 250000}}},
    {"0001-01-01 00:00:00", {{1, 1, 1}, {}}},
    {"9999-12-31 23:59:59.999999", {{9999, 12, 31}, {23, 59, 59, 999999}}},
    // other forms the general reading accepts
    {"2024-03-05T14:07:09", {kDay, {14, 7, 9}}},
    {"2024-03-05 14:07:09.", {kDay, {14, 7, 9}}},
    {"2024-03-05 14:07:09Z", {kDay, {14, 7, 9}}},
    {"2024-03-05 14:07:09.5+08", {kDay, {14, 7, 9, 500000}}},
    {"2024-03-05 14:07", {kDay, {}}},
    {"2024-03-05x14:07:09", {kDay, {}}},
    {"2024-02-31", {{2024, 2, 31}, {}}},
    {"14:07:09 pm", {Date{}, {14, 7, 9}}},
    // a bad date gives nothing, a bad time keeps the date
    {"2024-13-05 14:07:09", kNone},
    {"2024-00-05", kNone},
    {"2024-03-00", kNone},
    {"2024-03-32", kNone},
    {"0000-03-05", kNone},
    {"2024-0a-05 14:07:09", kNone},
    {"20:4-03-05", kNone},
    {"20a4-03-05", kNone},
    {"2024/03/05", kNone},
    {"+024-03-05", kNone},
    {" 2024-03-05", kNone},
    {"2024-03-05 24:00:00", {kDay, {}}},
    {"2024-03-05 14:60:09", {kDay, {}}},
    {"2024-03-05 14:07:60", {kDay, {}}},
    {"2024-03-05 14:07:0x", {kDay, {}}},
    {"2024-03-05 14:07:5:", {kDay, {}}},
    {"2024-03-05 14:07:?9", {kDay, {}}},
    {"2024-03-05 14-07-09", {kDay, {}}},
    {"24:07:09", kNone},
    {"14:07:9x", kNone},
    {"14.07.09", kNone},
    {"14:07", kNone},
    {"", kNone},
    {"now", kNone},
};

TEST(ValueText, DatetimeTextsReadAsTheirValues) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const DateTime got = db::parse_datetime(c.text);
    EXPECT_EQ(got, c.want);
  }
}

// A date column keeps the date of its text, a time column the time, a datetime both.
TEST(ValueText, DatetimeColumnsTakeTheirPartOfTheText) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    base::Value v("a text first, so the value changes kind");
    db::Column col;
    col.typed = true;
    col.kind = base::Kind::DateTime;
    db::value_from_text(c.text, col, v);
    EXPECT_EQ(v, base::Value(c.want));
    col.kind = base::Kind::Date;
    db::value_from_text(c.text, col, v);
    EXPECT_EQ(v, base::Value(c.want.date));
    col.kind = base::Kind::Time;
    db::value_from_text(c.text, col, v);
    EXPECT_EQ(v, base::Value(c.want.time));
  }
}

}  // namespace

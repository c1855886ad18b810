// The one way the system writes a value into SQL text that crosses an interface (pieces handed
// to other modules of the suite, which paste them into their own statements). Statements the
// system runs itself bind their values instead and never come here; a value stands bare in
// such text only as a number that base::IsNumber accepts, and a name taken from data only as
// a plain identifier (base::is_identifier).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace docshare {

// `value` in single quotes with every single quote inside written twice: one SQL string
// literal, whatever the value holds.
std::string sql_string_literal(std::string_view value);
// The same in double quotes, every double quote inside written twice.
std::string sql_double_quoted_literal(std::string_view value);
// The value of `text` when it is exactly one single-quoted string literal (a quote, then only
// doubled quotes and other characters, then a quote); nothing otherwise.
std::optional<std::string> sql_string_value(std::string_view text);

}  // namespace docshare

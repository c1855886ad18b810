// The one way the system writes a value into SQL text that crosses an interface (pieces handed
// to other modules of the suite, which paste them into their own statements). Statements the
// system runs itself bind their values instead and never come here; a value stands bare in
// such text only as a number that base::IsNumber accepts.
#pragma once

#include <string>
#include <string_view>

namespace docshare {

// `value` in single quotes with every single quote inside written twice: one SQL string
// literal, whatever the value holds.
std::string sql_string_literal(std::string_view value);

}  // namespace docshare

// What the attribute windows share: storing the edit of one row of a sender's datastore. The
// row changes only once the database holds the change, so a refused write leaves it as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/value.h"
#include "database/transaction.h"
#include "datawindow/data_store.h"
#include "suite/pass_var2.h"

namespace suite {

// A column of the row and its edited value.
using RowValues = std::vector<std::pair<std::string, base::Str>>;

// Runs `update` (one row) on sqlca and commits it; then sets `values` into `row` of `ds` and
// marks the row as stored. A refusal, or an update that finds no row (`gone` is then shown),
// is rolled back and shown. Whether the edit is stored.
bool store_row_edit(std::string_view update, const db::Params& params, const char* gone,
                    dw::DataStore& ds, int32_t row, const RowValues& values);

// The request the message carries when it names a row of its datastore, else null.
const pass_var2* row_edit_request();

// A column of the row as text, null read as "".
std::string row_text(const dw::DataStore& ds, int32_t row, const char* column);

}  // namespace suite

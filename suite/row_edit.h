// What the attribute windows share: taking the row their sender asks them to edit, storing
// that edit, and their replies. The row changes only once the database holds the change, so a
// refused write leaves it as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/value.h"
#include "database/transaction.h"
#include "datawindow/data_store.h"
#include "runtime/window.h"
#include "suite/pass_var2.h"

namespace suite {

// A column of the row and its edited value.
using RowValues = std::vector<std::pair<std::string, base::Str>>;

// Runs `update` (one row) on sqlca and commits it; then sets `values` into `row` of `ds` and
// marks the row as stored. A refusal, or an update that finds no row (`gone` is then shown),
// is rolled back and shown. Whether the edit is stored.
bool store_row_edit(std::string_view update, const db::Params& params, const char* gone,
                    dw::DataStore& ds, int32_t row, const RowValues& values);

// The replies: the edit stored, or nothing changed (OK without a change, Cancel, the close
// box, a request that names no row).
inline constexpr const char* kStored = "ok";
inline constexpr const char* kNoChange = "error";

// In `w`'s open event: copies the request the message carries into `rece` when it names a
// row of its datastore; otherwise closes `w` replying kNoChange. Whether there is a row.
bool take_row_edit_request(rt::Window& w, pass_var2& rece);

// In the close event: a window closed without a reply (its close box) replies kNoChange.
void reply_no_change_unless_replied();

// A column of the row as text, null read as "".
std::string row_text(const dw::DataStore& ds, int32_t row, const char* column);

}  // namespace suite

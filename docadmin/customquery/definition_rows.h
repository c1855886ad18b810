// A custom query's rows under its number: the header in gw_dzcx_sz and, under cxbh, its
// display columns, conditions, run scope and pieces. A number is handed out only above every
// number that some row still carries, and a header deletion takes its number's rows with it,
// so a new definition never finds an old one's scope or pieces.
#pragma once

#include <cstdint>

#include "datawindow/data_store.h"

namespace customquery {

// The highest query number of the headers and of every table that carries one, read on
// execsql; 0 when there is none or the read fails.
int32_t highest_query_number();

// Updates `headers` (the list's rows, or a sharer of them) on sqlca without resetting their
// flags, then deletes the rows that the deleted headers' numbers carry. Nothing is committed;
// false: a statement was refused, and sqlca's error text says why.
bool write_headers(dw::DataStore& headers);

}  // namespace customquery

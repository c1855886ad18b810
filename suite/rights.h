// ckqx and ckgnjc: the rights checks that the sheets run, over the rights model of
// rights_check.h, for the log-in user (the globals user_name and user_gzfl).
//
// ckqx carries out its own answer: it records, for the frame's active sheet (the one being
// activated), which of the insert, delete and save commands (Edit items 3, 4 and 5 of m_id)
// the user's "i", "d" and "s" rights on that sheet allow, and shows them, so a refused command
// is not offered whether or not the sheet reads the answer. The record belongs to that sheet:
// whenever a sheet becomes active the commands show its record again, all of them on for a
// sheet ckqx never ran for, so a refusal never leaks into a sheet that asks for no rights.
// ckgnjc answers for the sheet whose open or activate event ran last (its w_m), which is the
// sheet asking: the ancestors set that context first thing in both events.
#pragma once

#include <cstdint>

#include "base/value.h"

namespace suite {

// The sheet the next ckgnjc answers for. The sheet ancestors call it from their open and
// activate events, so it also brings the frame commands up to date with the active sheet.
void set_rights_context(const base::Str& w_m);
const base::Str& rights_context();

// Records and shows the frame's rights-bound commands for the active sheet, named `w_m`;
// answers 1 when the user holds all three rights, 0 otherwise. `ckqxbl` is accepted and not
// used.
int16_t ckqx(const base::Str& w_m, const base::Str& ckqxbl);

// Shows on the frame commands what ckqx recorded for the frame's active sheet (all on when
// there is none, or ckqx never ran for it). Every sheet's activate event runs it.
void show_sheet_commands();

// Whether the log-in user holds right `op` on the current sheet.
bool ckgnjc(const base::Str& op);

// Whether the log-in user is the administrator: is_administrator of the global user_gzfl.
bool user_is_administrator();

}  // namespace suite

// ckqx and ckgnjc: the rights checks that the sheets run, over the rights model of
// rights_check.h, for the log-in user (the globals user_name and user_gzfl).
//
// ckqx carries out its own answer: at each activation it switches the frame's insert, delete
// and save commands (Edit items 3, 4 and 5 of m_id) on or off by the user's "i", "d" and "s"
// rights on the sheet, so a refused command is not offered whether or not the sheet reads the
// answer. ckgnjc answers for the sheet whose open or activate event ran last (its w_m), which
// is the sheet asking: the ancestors set that context first thing in both events.
#pragma once

#include <cstdint>

#include "base/value.h"

namespace suite {

// The sheet the next ckgnjc answers for.
void set_rights_context(const base::Str& w_m);
const base::Str& rights_context();

// Sets the frame's rights-bound commands for sheet `w_m`; answers 1 when the user holds all
// three rights, 0 otherwise. `ckqxbl` is accepted and not used.
int16_t ckqx(const base::Str& w_m, const base::Str& ckqxbl);

// Whether the log-in user holds right `op` on the current sheet.
bool ckgnjc(const base::Str& op);

}  // namespace suite

// The internal-mail checks that other modules of the suite call by name: is mail waiting to
// be received by one employee, or by any principal whose mail is delegated to the log-in
// user. Both only read; no result is tested, so a failed count counts as nothing waiting.
#pragma once

#include <cstdint>

#include "base/value.h"

// 1 a routed document addressed to `ygbh_bl` is not yet received; 2 none, but a copy sent to
// him is not; 0 nothing waits. The first count runs on sqlca, the second on execsql.
int16_t check_mail_nb(const base::Str& ygbh_bl);

// 3 when some principal of the log-in user (a delegation in force today) has mail waiting,
// else 0. The argument has no effect.
int16_t check_mail_nb_wt(const base::Str& wtrbh);

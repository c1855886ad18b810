// copy_file: makes a stored copy of an archived document and answers the copy's serial
// number, or "error". It asks which archived document through w_choose_bm, takes a serial
// from djhcs("w"), and copies in one transaction on sqlca the document row, its attachments
// with their contents (no local file noted), references, keyword values and consult scope;
// not its edit lock, routing or mail. The copy is committed before the answer, because the
// caller goes on writing it on execsql. A cancel answers "error"; a failure is rolled back
// and shown. With writes already pending on sqlca it answers "error" at once, since its
// commit or rollback would end them.
#pragma once

#include "base/value.h"

namespace suite {

base::Str copy_file(const base::Str& s);

}  // namespace suite

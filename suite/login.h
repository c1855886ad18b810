// login_syb and login_odbc: the log-in the start-up calls. Both connect sqlca (transactional)
// and execsql (autocommit) to the database file that "nelt.ini" names in [database] file,
// check the globals user_name and user_pass against xt_user, and fill user_bmbm and user_gzfl.
// Answers: 0 go on, -1 stop (after saying why the database could not be reached), -2 wrong
// user name or password (an unknown user alike), -3 no right to use the program.
// The password is neither shown, logged, nor kept anywhere beyond user_pass.
#pragma once

#include <cstdint>

namespace suite {

int16_t login_syb();
int16_t login_odbc();

}  // namespace suite

// Registers by name what docshare's functions part offers to both libraries and to other
// modules of the suite: the windows w_xzwjlb, w_lrxlh, w_flmc, w_xyjtx and about, the
// records pass_var_*, and the global functions dyqxjc, dyqxjc_wjfl, find_reg_exec,
// check_mail_nb and check_mail_nb_wt. Called once, before anything is opened by name.
#pragma once

namespace docshare {

void register_functions();

}  // namespace docshare

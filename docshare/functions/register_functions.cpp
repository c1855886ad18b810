// Name registrations of the functions part. A global function called by name takes its
// arguments as values; a missing argument counts as null.
#include "docshare/functions/register_functions.h"

#include <vector>

#include "docshare/functions/about.h"
#include "docshare/functions/check_mail_nb.h"
#include "docshare/functions/dyqxjc.h"
#include "docshare/functions/find_reg_exec.h"
#include "docshare/functions/pass_var_dzcx1.h"
#include "docshare/functions/pass_var_flbm1.h"
#include "docshare/functions/pass_var_wjsxjnr.h"
#include "docshare/functions/w_flmc.h"
#include "docshare/functions/w_lrxlh.h"
#include "docshare/functions/w_xyjtx.h"
#include "docshare/functions/w_xzwjlb.h"
#include "runtime/class_registry.h"

namespace docshare {

// Fills the class registry so that code holding only a name can open a window, create a parameter
// record or call a function. Each function adapter takes argument 0 as text, calls the C++
// function and wraps its result in a base::Value.
void register_functions() {
  rt::ClassRegistry& c = rt::classes();
  // The compiler does not check the name against the type, so the two must be kept in step by
  // hand.
  c.add_window<w_xzwjlb>("w_xzwjlb");
  c.add_window<w_lrxlh>("w_lrxlh");
  c.add_window<w_flmc>("w_flmc");
  c.add_window<w_xyjtx>("w_xyjtx");
  c.add_window<about>("about");
  c.add_object<pass_var_wjsxjnr>("pass_var_wjsxjnr");
  c.add_object<pass_var_flbm1>("pass_var_flbm1");
  c.add_object<pass_var_dzcx1>("pass_var_dzcx1");
  // The result is a code, not a truth value: 0 admits and the negative codes refuse.
  c.add_function("dyqxjc", [](const std::vector<base::Value>& a) {
    return base::Value(dyqxjc(rt::text_arg(a, 0)));
  });
  c.add_function("dyqxjc_wjfl", [](const std::vector<base::Value>& a) {
    return base::Value(dyqxjc_wjfl(rt::text_arg(a, 0)));
  });
  // Without an argument the suffix is null, which find_reg_exec treats as empty and answers with
  // "error".
  c.add_function("find_reg_exec", [](const std::vector<base::Value>& a) {
    return base::Value(find_reg_exec(rt::text_arg(a, 0)));
  });
  c.add_function("check_mail_nb", [](const std::vector<base::Value>& a) {
    return base::Value(check_mail_nb(rt::text_arg(a, 0)));
  });
  c.add_function("check_mail_nb_wt", [](const std::vector<base::Value>& a) {
    return base::Value(check_mail_nb_wt(rt::text_arg(a, 0)));
  });
}

}  // namespace docshare

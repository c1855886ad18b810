// docadmin's classes and DataWindow objects by name, one line each, grouped by folder; see
// register_docadmin.h.
#include "docadmin/register_docadmin.h"

#include "datawindow/object_registry.h"
#include "docadmin/appshell/m_xtgl_new.h"
#include "docadmin/appshell/w_fzgj.h"
#include "docadmin/appshell/w_szyhz_szqx_bak.h"
#include "docadmin/appshell/w_xtcssz.h"
#include "docadmin/appshell/w_xtgl_mid.h"
#include "docadmin/archive/w_dyfw_gd.h"
#include "docadmin/archive/w_yywjgd.h"
#include "docadmin/codetables/m_rb_lr_wjlxbm.h"
#include "docadmin/codetables/w_gjcdy.h"
#include "docadmin/codetables/w_gjcdy_zhbm.h"
#include "docadmin/codetables/w_wbcxmb.h"
#include "docadmin/codetables/w_wjlxbm.h"
#include "docadmin/codetables/w_wjmjbm.h"
#include "docadmin/coding/w_wjflbm.h"
#include "docadmin/customquery/w_szdzcx.h"
#include "docadmin/customquery/w_szdzcx_sxbj.h"
#include "docadmin/routing/w_nbyjcdgl.h"
#include "docadmin/routing/w_wjcdgx.h"
#include "docshare/classification/w_flsxbj.h"
#include "docshare/register_docshare.h"
#include "runtime/class_registry.h"

// dataobjects/, embedded by xtgl_dataobjects(docadmin).
const dw::EmbeddedFiles& docadmin_dataobjects();

void register_docadmin() {
  docshare::register_docshare();
  dw::ObjectRegistry::instance().add_folder("docadmin", docadmin_dataobjects());

  // appshell/
  XTGL_WINDOW(w_xtgl_mid);
  XTGL_WINDOW(w_xtcssz);
  XTGL_WINDOW(w_fzgj);
  XTGL_WINDOW(w_szyhz_szqx_bak);
  XTGL_MENU(m_xtgl_new);

  // coding/
  XTGL_WINDOW(w_wjflbm);

  // codetables/
  XTGL_MENU(m_rb_lr_wjlxbm);
  XTGL_WINDOW(w_gjcdy);
  XTGL_WINDOW(w_gjcdy_zhbm);
  XTGL_WINDOW(w_wbcxmb);
  XTGL_WINDOW(w_wjlxbm);
  XTGL_WINDOW(w_wjmjbm);

  // archive/
  XTGL_WINDOW(w_yywjgd);
  XTGL_WINDOW(w_dyfw_gd);

  // routing/
  XTGL_WINDOW(w_wjcdgx);
  XTGL_WINDOW(w_nbyjcdgl);

  // customquery/
  XTGL_WINDOW(w_szdzcx);
  XTGL_WINDOW(w_szdzcx_sxbj);

  // docshare's classification/: the attribute editor w_flsxbj stays in docshare and its
  // lists dw_flsxbj1 to dw_flsxbj5 in docadmin, where the module layout places them; it is
  // registered here, so it exists by name only where its objects do.
  XTGL_WINDOW(w_flsxbj);
}

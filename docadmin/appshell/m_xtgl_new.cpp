// The administration items of the frame menu; see m_xtgl_new.h.
#include "docadmin/appshell/m_xtgl_new.h"

#include <string>

#include "runtime/window.h"
#include "runtime/window_manager.h"
#include "suite/opensheetwin.h"
#include "suite/rights.h"

namespace {

// An item that opens `window` as a sheet of the frame the menu belongs to.
rt::Menu& sheet_item(rt::Menu& menu, const char* name, const char* text, const char* window) {
  rt::Menu& item = menu.add(name, text);
  const std::string cls = window;
  item.clicked = [&item, cls] {
    suite::opensheetwin(cls, item.ParentWindow(), suite::kSheetCascaded);
  };
  return item;
}

// The same, after which the frame's help line reads "就绪".
void sheet_item_ready(rt::Menu& menu, const char* name, const char* text, const char* window) {
  rt::Menu& item = sheet_item(menu, name, text, window);
  item.clicked.extend([&item] {
    if (rt::Window* frame = item.ParentWindow()) frame->SetMicroHelp("就绪");
  });
}

}  // namespace

m_xtgl_new::m_xtgl_new() {
  rt::Menu& users = m_model.add("m_x系统用户设置", "&X用户及权限管理");
  users.clicked = [&users] {
    // The role is compared exactly: every other one, an empty or unset one too, gets w_qxgl_fxt.
    suite::opensheetwin(suite::user_is_administrator() ? "w_qxgl" : "w_qxgl_fxt",
                        users.ParentWindow(), suite::kSheetCascaded);
  };

  rt::Menu& m_bmsz = m_model.add("m_bmsz", "&B编码设置");
  sheet_item(m_bmsz, "m_d定义关键词", "&D定义关键词", "w_gjcdy");
  sheet_item(m_bmsz, "m_m文件密级编码", "&M文件密级编码", "w_wjmjbm");
  sheet_item(m_bmsz, "m_g文件分类编码", "&G文件分类编码", "w_wjflbm");

  rt::Menu& m_s = m_model.add("m_s", "&S系统变量设置");
  sheet_item(m_s, "m_w文件传递关系定义", "&W定义文件传递关系", "w_wjcdgx");
  sheet_item_ready(m_s, "m_h定义外部关联程序", "&H定义外部关联程序", "w_wjlxbm");
  sheet_item_ready(m_s, "m_m定义外部程序模板", "&M定义外部程序模板", "w_wbcxmb");
  m_s.add("m_qcxtsj", "&Q清除系统数据");

  sheet_item(m_model, "m_n内部邮件传递管理", "&N内部邮件传递管理", "w_nbyjcdgl");
  sheet_item(m_model, "m_y已有文件归档", "&Y已有文件归档", "w_yywjgd");
  sheet_item(m_model, "m_d定制查询设置", "&D定制查询设置", "w_szdzcx");
  sheet_item(m_model, "m_w文件浏览器", "&W文件浏览器", "w_explorer");
  rt::Menu& parameters = m_model.add("m_g辅助工具", "&G系统参数设置");
  parameters.clicked = [] { rt::Open("w_xtcssz"); };
}

// The suite's frame menu: item tree, texts and the commands on the active sheet.
#include "suite/m_main_mid.h"

#include <map>
#include <string_view>

#include "runtime/window.h"
#include "runtime/window_manager.h"

namespace suite {
namespace {

// Item -> the active sheet's function that it calls.
const std::map<std::string_view, std::string_view>& commands() {
  static const std::map<std::string_view, std::string_view> m = {
      {"m_new", "new"},         {"m_open", "retrievedw"},  {"m_print", "print"},
      {"m_cancel", "open_xj"},  {"m_insert", "insertrow"}, {"m_delete", "erase"},
      {"m_save", "save"},       {"m_saveas", "saveas"},    {"m_search", "search"},
      {"m_process", "process"},
  };
  return m;
}

rt::Window* frame_of(const rt::Menu& item) {
  rt::Window* w = item.ParentWindow();
  if (w != nullptr && !w->is_frame() && w->frame() != nullptr) w = w->frame();
  return w;
}

void add_command(rt::Menu& menu, const char* name, const char* text, const char* help) {
  rt::Menu& item = menu.add(name, text);
  item.MicroHelp = help;
  const std::string fn(commands().at(name));
  item.clicked = [&item, fn] {
    rt::Window* frame = frame_of(item);
    if (frame == nullptr) return;
    if (rt::Window* sheet = frame->GetActiveSheet()) sheet->call_function(fn);
  };
}

void add_separator(rt::Menu& menu, const char* name) { menu.add(name, "-"); }

}  // namespace

std::string m_main_mid::sheet_function(std::string_view item) {
  auto it = commands().find(item);
  return it == commands().end() ? std::string() : std::string(it->second);
}

m_main_mid::m_main_mid()
    : rt::Menu("m_main_mid"),
      m_file(add("m_file", "&F文件")),
      m_edit(add("m_edit", "&E编辑")),
      m_model(add("m_model", "&M系统管理")),
      m_win(add("m_win", "&W窗口")) {
  add_command(m_file, "m_new", "&N新建", "新建");
  add_command(m_file, "m_open", "&O查询", "查询");
  add_separator(m_file, "m_-11");
  add_command(m_file, "m_print", "&P打印", "打印");

  add_command(m_edit, "m_cancel", "&K打开", "打开选中的项目");
  add_separator(m_edit, "m_-21");
  add_command(m_edit, "m_insert", "&I增加", "增加");
  add_command(m_edit, "m_delete", "&D删除", "删除");
  add_command(m_edit, "m_save", "&S保存", "保存");
  add_command(m_edit, "m_saveas", "&A另存为", "另存为");
  add_command(m_edit, "m_search", "&F查找", "查找");
  add_command(m_edit, "m_process", "&R处理", "处理");

  m_win.add("m_vertical", "&V纵向平铺");
  m_win.add("m_horizontal", "&H横向平铺");
  m_win.add("m_max", "&C层叠");
  rt::Menu& quit = m_win.add("m_quit", "&Q关闭当前窗口");
  rt::Menu& exit = m_win.add("m_exit", "&X退出");
  add_separator(m_win, "m_31");
  m_win.add("m_h", "&L排列图标");
  rt::Menu& close_all = m_win.add("m_f1", "&A关闭全部窗口");
  add_separator(m_win, "m_-");
  m_win.add("m_cancl", "&O恢复原排列");
  rt::Menu& toolbar = m_win.add("m_settoolbar", "&T工具栏");
  m_win.add("m_a", "&B排列方式");

  quit.clicked = [&quit] {
    rt::Window* frame = frame_of(quit);
    if (frame == nullptr) return;
    if (rt::Window* sheet = frame->GetActiveSheet()) rt::Close(*sheet);
  };
  exit.clicked = [&exit] {
    if (rt::Window* frame = frame_of(exit)) rt::Close(*frame);
  };
  close_all.clicked = [&close_all] {
    rt::Window* frame = frame_of(close_all);
    if (frame == nullptr) return;
    // Closing changes the list; walk a copy, newest first.
    const std::vector<rt::Window*> open = frame->sheets();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
      if (rt::IsValid(*it)) rt::Close(**it);
    }
  };
  toolbar.clicked = [&toolbar] {
    if (rt::Window* frame = frame_of(toolbar)) {
      frame->ToolbarVisible = !frame->ToolbarVisible.get();
      toolbar.Checked = frame->ToolbarVisible.get();
    }
  };
}

}  // namespace suite

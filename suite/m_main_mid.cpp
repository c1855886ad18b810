// The suite's frame menu: item tree, texts and the commands on the active sheet.
#include "suite/m_main_mid.h"

#include <cassert>
#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/mdi_client.h"
#include "runtime/window.h"
#include "runtime/window_manager.h"
#include "suite/globals.h"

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

void add_command(rt::Menu& menu, const char* name, const char* text, const char* help,
                 const char* picture) {
  rt::Menu& item = menu.add(name, text);
  item.MicroHelp = help;
  item.ToolbarItemName = picture;
  const std::string fn(commands().at(name));
  item.clicked = [&item, fn] {
    rt::Window* frame = frame_of(item);
    if (frame == nullptr) return;
    if (rt::Window* sheet = frame->GetActiveSheet()) sheet->call_function(fn);
  };
}

void add_separator(rt::Menu& menu, const char* name) { menu.add(name, "-"); }

// A Window item: acts on the frame the menu belongs to.
rt::Menu& add_window_item(rt::Menu& menu, const char* name, const char* text,
                          std::function<void(rt::Window&)> act) {
  rt::Menu& item = menu.add(name, text);
  item.clicked = [&item, act = std::move(act)] {
    if (rt::Window* frame = frame_of(item)) act(*frame);
  };
  return item;
}

// The area the sheets lie in: the client's size, or the frame's while the client has none.
std::pair<int32_t, int32_t> client_size(const rt::Window& frame) {
  const rt::MdiClient* client = frame.mdi_client();
  if (client != nullptr && client->Width.get() > 0 && client->Height.get() > 0) {
    return {client->Width.get(), client->Height.get()};
  }
  return {frame.Width.get(), frame.Height.get()};
}

// Side by side (vertical) or one above the other, sharing the client area equally.
void tile(rt::Window& frame, bool vertical) {
  const std::vector<rt::Window*> sheets = frame.sheets();
  if (sheets.empty()) return;
  const auto [width, height] = client_size(frame);
  const int32_t n = static_cast<int32_t>(sheets.size());
  for (int32_t i = 0; i < n; ++i) {
    rt::Window& sheet = *sheets[static_cast<std::size_t>(i)];
    sheet.WindowState = rt::WindowState::Normal;
    if (vertical) {
      sheet.Move(static_cast<int16_t>(i * (width / n)), 0);
      sheet.Resize(static_cast<int16_t>(width / n), static_cast<int16_t>(height));
    } else {
      sheet.Move(0, static_cast<int16_t>(i * (height / n)));
      sheet.Resize(static_cast<int16_t>(width), static_cast<int16_t>(height / n));
    }
  }
}

// Each sheet a step below and right of the one before, two thirds of the client area large.
void cascade(rt::Window& frame) {
  constexpr int32_t kStep = 100;
  const auto [width, height] = client_size(frame);
  int32_t offset = 0;
  for (rt::Window* sheet : frame.sheets()) {
    sheet->WindowState = rt::WindowState::Normal;
    sheet->Move(static_cast<int16_t>(offset), static_cast<int16_t>(offset));
    sheet->Resize(static_cast<int16_t>(width * 2 / 3), static_cast<int16_t>(height * 2 / 3));
    offset += kStep;
  }
}

}  // namespace

m_main_mid::m_main_mid()
    : rt::Menu("m_main_mid"),
      m_file(add("m_file", "&F文件")),
      m_edit(add("m_edit", "&E编辑")),
      m_model(add("m_model", "&M系统管理")),
      m_win(add("m_win", "&W窗口")) {
  add_command(m_file, "m_new", "&N新建", "新建", "New!");
  add_command(m_file, "m_open", "&O查询", "查询", "Query!");
  add_separator(m_file, "m_-11");
  add_command(m_file, "m_print", "&P打印", "打印", "Print!");

  add_command(m_edit, "m_cancel", "&K打开", "打开选中的项目", "Open!");
  add_separator(m_edit, "m_-21");
  add_command(m_edit, "m_insert", "&I增加", "增加", "Insert!");
  add_command(m_edit, "m_delete", "&D删除", "删除", "Delete!");
  add_command(m_edit, "m_save", "&S保存", "保存", "Save!");
  add_command(m_edit, "m_saveas", "&A另存为", "另存为", "SaveAs!");
  add_command(m_edit, "m_search", "&F查找", "查找", "Search!");
  add_command(m_edit, "m_process", "&R处理", "处理", "Run!");

  add_window_item(m_win, "m_vertical", "&V纵向平铺", [](rt::Window& f) { tile(f, true); });
  add_window_item(m_win, "m_horizontal", "&H横向平铺", [](rt::Window& f) { tile(f, false); });
  add_window_item(m_win, "m_max", "&C层叠", cascade);
  add_window_item(m_win, "m_quit", "&Q关闭当前窗口", [](rt::Window& f) {
    if (rt::Window* sheet = f.GetActiveSheet()) rt::Close(*sheet);
  });
  add_window_item(m_win, "m_exit", "&X退出", [](rt::Window& f) { rt::Close(f); });
  add_separator(m_win, "m_31");
  add_window_item(m_win, "m_h", "&M最大化当前窗口", [](rt::Window& f) {
    if (rt::Window* sheet = f.GetActiveSheet()) sheet->WindowState = rt::WindowState::Maximized;
  });
  add_window_item(m_win, "m_f1", "&A关闭全部窗口", [](rt::Window& f) {
    // Closing changes the list; walk a copy.
    const std::vector<rt::Window*> open = f.sheets();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
      if (rt::IsValid(*it)) rt::Close(**it);
    }
  });
  add_separator(m_win, "m_-");
  add_window_item(m_win, "m_cancl", "&R还原当前窗口", [](rt::Window& f) {
    if (rt::Window* sheet = f.GetActiveSheet()) sheet->WindowState = rt::WindowState::Normal;
  });
  rt::Menu& toolbar = add_window_item(m_win, "m_settoolbar", "&T工具栏", [](rt::Window& f) {
    f.ToolbarVisible = !f.ToolbarVisible.get();
  });
  toolbar.clicked.extend([&toolbar] {
    if (rt::Window* f = frame_of(toolbar)) toolbar.Checked = f->ToolbarVisible.get();
  });
  add_window_item(m_win, "m_a", "&N下一个窗口", [](rt::Window& f) {
    // The sheets are kept in activation order: the first is the one left longest ago.
    if (f.sheets().size() > 1) f.sheets().front()->user_activate();
  });
}

namespace {

void set_entry_text(int item, int entry, const std::string& text) {
  if (m_id == nullptr || m_id->item_count() < item) return;
  rt::Menu& menu = m_id->Item(item);
  // The sheets reach File and Edit by position: the frame menu keeps them first and second.
  assert(menu.name() == (item == 1 ? "m_file" : "m_edit"));
  if (entry < 1 || menu.item_count() < entry) return;
  menu.Item(entry).ToolbarItemText = text;
}

}  // namespace

void set_file_entry_text(int entry, const std::string& text) { set_entry_text(1, entry, text); }

void set_edit_entry_text(int entry, const std::string& text) { set_entry_text(2, entry, text); }

}  // namespace suite

// Tab controls: the selected page, and a person's choice of one.
#include "runtime/tab.h"

#include "runtime/tab_page.h"
#include "runtime/window_manager.h"

namespace rt {

// Numbers pages from 1 by counting only the TabPage children. A person's choice runs clicked first
// and then takes the same SelectTab path as a script's.
Tab::Tab(GraphicObject* parent, std::string name) : Control(parent, std::move(name), "tab") {}

int Tab::page_count() const {
  int n = 0;
  for (rt::Control* c : controls()) n += dynamic_cast<TabPage*>(c) != nullptr ? 1 : 0;
  return n;
}

TabPage* Tab::page(int index) const {
  int n = 0;
  for (rt::Control* c : controls()) {
    if (auto* p = dynamic_cast<TabPage*>(c)) {
      // With children label, page A, page B, index 2 answers B; index 0 matches nothing.
      if (++n == index) return p;
    }
  }
  return nullptr;
}

int32_t Tab::SelectTab(int index) {
  TabPage* p = page(index);
  if (p == nullptr || !p->Enabled.get()) return -1;
  int old = SelectedTab.get();
  if (old == index) return 1;
  Scope scope;
  // A nonzero answer refuses the change: SelectedTab keeps its value and selectionchanged does not
  // run.
  if (selectionchanging(old, index) != 0) return -1;
  SelectedTab = static_cast<int16_t>(index);
  selectionchanged(old, index);
  return 1;
}

void Tab::select_tab(int index) {
  with_focus([&] {
    clicked(index);
    SelectTab(index);
  });
}

}  // namespace rt

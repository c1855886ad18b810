// Tab pages.
#include "runtime/tab_page.h"

#include "runtime/tab.h"

namespace rt {

// Hands the label text to the page's Text after construction.
TabPage::TabPage(Tab* tab, std::string name, std::string text)
    : UserObject(tab, std::move(name), "userobject") {
  Text = std::move(text);
}

}  // namespace rt

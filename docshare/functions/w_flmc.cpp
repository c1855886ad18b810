// The classification-name entry dialog: no check, no cancel, no default button.
#include "docshare/functions/w_flmc.h"

#include "runtime/window_manager.h"

// Lays out a small prompt with the text field first in the tab order, and wires its button to
// close the window with the field's text.
w_flmc::w_flmc() : rt::Window(rt::WindowType::Response) {
  TitleBar = false;
  ControlMenu = false;
  Center = true;
  Resize(1125, 520);
  for (rt::Control* c : std::initializer_list<rt::Control*>{&cb_1, &sle_1, &st_1}) {
    c->FaceName = "Arial";
    c->TextSize = -10;
    c->Weight = 400;
  }
  st_1.Move(73, 48);
  st_1.Resize(809, 72);
  st_1.TabOrder = 0;
  sle_1.Move(73, 140);
  sle_1.Resize(965, 92);
  sle_1.Border = true;
  sle_1.BorderStyle = rt::BorderStyle::Lowered;
  sle_1.TabOrder = 10;
  cb_1.Move(393, 296);
  cb_1.Resize(334, 108);
  cb_1.TabOrder = 20;

  // The text is read at the click, so the reply is what the field holds then.
  cb_1.clicked = [this] { rt::CloseWithReturn(*this, base::Str(sle_1.Text.get())); };
}

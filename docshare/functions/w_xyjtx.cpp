// The new-mail reminder. The registry write is not tested: the window closes either way.
#include "docshare/functions/w_xyjtx.h"

#include "runtime/message.h"
#include "runtime/registry_store.h"
#include "runtime/window_manager.h"

// The constructor lays out the controls and wires the button; open then puts in the text for the
// code received, and the button stores the reader's wish before it closes the window.
w_xyjtx::w_xyjtx() : rt::Window(rt::WindowType::Response) {
  TitleBar = false;
  ControlMenu = false;
  ClientEdge = true;
  Icon = "AppIcon!";
  Center = true;
  Resize(1513, 600);
  mle_1.Move(37, 32);
  mle_1.Resize(1426, 240);
  mle_1.DisplayOnly = true;
  mle_1.Border = false;
  mle_1.TabOrder = 0;
  cbx_1.Move(37, 320);
  cbx_1.Resize(969, 80);
  cbx_1.TabOrder = 0;
  cb_1.Move(1129, 420);
  cb_1.Resize(334, 108);
  cb_1.TabOrder = 10;

  cb_1.clicked = [this] { cb_1_clicked(); };
}

int32_t w_xyjtx::open() {
  ts_bl = rt::message.StringParm;
  // A code other than "1", "2" or "3" leaves the initial text "none" standing.
  if (ts_bl == "1") mle_1.Text = "有传递给您的新内部邮件，请速到Veltrix信箱中接收处理！";
  if (ts_bl == "2") mle_1.Text = "有抄送给您的新内部邮件，请速到Veltrix信箱中接收处理！";
  if (ts_bl == "3") mle_1.Text = "有传递给您的委托人的新内部邮件，请速到Veltrix信箱中接收处理！";
  return 0;
}

void w_xyjtx::cb_1_clicked() {
  // An unticked box writes nothing, so a value stored earlier stays.
  if (cbx_1.Checked) rt::RegistrySet("HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo", "txbz", "2");
  rt::Close(*this);
}

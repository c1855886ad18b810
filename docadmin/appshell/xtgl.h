// xtgl: the application object of the administration module. Its create event builds the
// runtime's system objects; its open event reads the command line and "nelt.ini", declares
// the shared globals with their start values, logs the user in through the suite's base
// library for the configured kind of connection and, on success, opens the frame w_xtgl_mid
// into win_ins. Every other outcome ends the run (with the start-up's message where it has
// one); the run ends when the open event leaves no window open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/application.h"

class xtgl : public rt::Application {
 public:
  xtgl();
  ~xtgl() override;

  int32_t create() override;
  int32_t open(const std::string& commandline) override;
  int32_t destroy() override;

  // Whether the start-up opened a window of its own (the frame, or the start-up notice).
  bool opened_window() const { return opened_window_; }

  // The system objects that nothing in the system uses, created and destroyed here.
  std::unique_ptr<rt::DynamicDescriptionArea> sqlda;
  std::unique_ptr<rt::DynamicStagingArea> sqlsa;
  std::unique_ptr<rt::Error> error;

 private:
  // Acts on a log-in's answer: opens the frame on 0, says why on -2 and -3.
  void after_login(int16_t result);

  bool opened_window_ = false;
};

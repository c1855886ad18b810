// The administration module's one entry point: registers the suite's and the shell's classes,
// runs the application object xtgl with the command line on the given display and answers
// the exit code. The executable's main() calls it once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/value.h"

namespace rt {
class Display;
class Structure;
}  // namespace rt

// The command line ("name password"): the inherited environment variable XTGL_COMMAND_LINE
// when it is set, which is how a launcher passes it unseen, else the arguments after the
// program's name joined by one blank. What it was read from is overwritten in the process's
// memory, so the process list no longer shows it, and the variable is removed, so no program
// started later inherits it.
std::string xtgl_command_line(int argc, char** argv);

// Answers 0 when the run got as far as a window of its own (the frame, or the notice that the
// module needs a user name and password), 1 when the start-up ended it. `command_line` is
// wiped once the start-up has used it: the runtime's CommandParm() keeps the run's copy.
int xtgl_main(rt::Display& display, std::string&& command_line);

// Opens a window class that another module of the suite opens by name, with a string or a
// numeric parameter, once the frame is open: a sheet class (a main window on the suite's sheet
// ancestor) as a sheet of the frame, as the menus open sheets, any other class as a window of
// its own. Answers 1, or -1 when the class is unknown or a sheet finds no frame.
int32_t open_by_class_name(std::string_view class_name, const base::Str& parm);
int32_t open_by_class_name(std::string_view class_name, double parm);
// The same with a record, as other modules pass pass_var_wjsxjnr to the document window.
int32_t open_by_class_name(std::string_view class_name, std::shared_ptr<rt::Structure> record);

// A record written as text: its type, then its fields as FIELD=VALUE, separated by blanks,
// each value as text ("pass_var_wjsxjnr wj_xlh=0000000001 dyfs=0"); fields not given keep
// the record's initial values. Answers nothing, with the reason in `why`, for an unknown type
// or field, a word that is not FIELD=VALUE, or a value that its field's kind refuses.
std::shared_ptr<rt::Structure> record_from_text(std::string_view text, std::string& why);

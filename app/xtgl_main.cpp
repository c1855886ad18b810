// The entry point; see xtgl_main.h.
#include "app/xtgl_main.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "docadmin/appshell/xtgl.h"
#include "docadmin/register_docadmin.h"
#include "docshare/functions/pass_var_wjsxjnr.h"
#include "runtime/application.h"
#include "runtime/class_registry.h"
#include "runtime/display.h"
#include "runtime/message.h"
#include "runtime/registry_store.h"
#include "runtime/system_functions.h"
#include "runtime/window.h"
#include "runtime/window_manager.h"
#include "suite/globals.h"
#include "suite/w_tycl.h"

std::string xtgl_command_line(int argc, char** argv) {
  std::string line;
  char* inherited = std::getenv("XTGL_COMMAND_LINE");
  if (inherited != nullptr) {
    line = inherited;
    explicit_bzero(inherited, line.size());
    unsetenv("XTGL_COMMAND_LINE");
  }
  // Joined in place, in one buffer: a growing string would leave copies in what it frees.
  size_t length = 0;
  for (int i = 1; i < argc; ++i) length += std::strlen(argv[i]) + 1;
  if (inherited == nullptr) line.reserve(length);
  for (int i = 1; i < argc; ++i) {
    if (inherited == nullptr) {
      if (i > 1) line += ' ';
      line += argv[i];
    }
    explicit_bzero(argv[i], std::strlen(argv[i]));
  }
  return line;
}

int xtgl_main(rt::Display& display, std::string&& command_line) {
  register_docadmin();  // and every library below it
  rt::Display* previous = rt::set_display(&display);
  // Lines of the registry file it could not read are kept; the person who wrote them is told.
  if (const std::string problems = rt::registry().problems(); !problems.empty()) {
    rt::MessageBox("提示", problems, rt::Icon::Exclamation);
  }
  xtgl app;
  // The runtime keeps the copy that CommandParm() answers for the run; once the log-in is
  // through, the caller's is wiped.
  const bool going_on = rt::start(app, command_line);
  explicit_bzero(command_line.data(), command_line.size());
  command_line.clear();
  if (going_on) display.run_event_loop();
  rt::finish(app);
  rt::set_display(previous);
  suite::declare_globals();
  return app.opened_window() ? 0 : 1;
}

namespace {

bool is_sheet_class(std::string_view class_name) {
  const std::unique_ptr<rt::Window> probe = rt::classes().create_window(class_name);
  return dynamic_cast<suite::w_tycl*>(probe.get()) != nullptr &&
         probe->window_type() == rt::WindowType::Main;
}

template <typename Parm>
int32_t open_with(std::string_view class_name, const Parm& parm) {
  if (!is_sheet_class(class_name)) return rt::OpenWithParm(class_name, parm);
  rt::Window* frame = rt::classes().global_window("w_xtgl_mid");
  if (!rt::IsValid(frame) || !frame->is_open()) return -1;
  rt::Window* sheet = nullptr;
  return rt::OpenSheetWithParm(sheet, parm, class_name, *frame, 0, rt::ArrangeOpen::Cascaded) == 1
             ? 1
             : -1;
}

}  // namespace

int32_t open_by_class_name(std::string_view class_name, const base::Str& parm) {
  return open_with(class_name, parm);
}

int32_t open_by_class_name(std::string_view class_name, double parm) {
  return open_with(class_name, parm);
}

int32_t open_by_class_name(std::string_view class_name, std::shared_ptr<rt::Structure> record) {
  if (!is_sheet_class(class_name)) {
    rt::message.set_record(std::move(record));
    return rt::Open(class_name);
  }
  rt::Window* frame = rt::classes().global_window("w_xtgl_mid");
  if (!rt::IsValid(frame) || !frame->is_open()) return -1;
  rt::message.set_record(std::move(record));
  rt::Window* sheet = nullptr;
  return rt::OpenSheet(sheet, class_name, *frame, 0, rt::ArrangeOpen::Cascaded) == 1 ? 1 : -1;
}

namespace {

// A field of a record that can be written as text: its name and how a value is set.
struct RecordField {
  const char* name;
  // Sets the field from `text`; false when the field's kind refuses it.
  bool (*set)(rt::Structure& record, const std::string& text);
};

struct RecordType {
  const char* name;
  std::shared_ptr<rt::Structure> (*make)();
  std::vector<RecordField> fields;
  const char* kinds;  // the fields and their kinds, for a refusal
};

// A whole number in the range of a 16-bit integer, written in decimal.
bool integer_of(const std::string& text, int16_t& out) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || value < INT16_MIN || value > INT16_MAX) return false;
  out = static_cast<int16_t>(value);
  return true;
}

const std::vector<RecordType>& record_types() {
  static const std::vector<RecordType> types = {
      {"pass_var_wjsxjnr",
       [] { return std::shared_ptr<rt::Structure>(std::make_shared<pass_var_wjsxjnr>()); },
       {{"wj_xlh",
         [](rt::Structure& r, const std::string& text) {
           static_cast<pass_var_wjsxjnr&>(r).wj_xlh = base::Str(text);
           return true;
         }},
        {"dyfs",
         [](rt::Structure& r, const std::string& text) {
           return integer_of(text, static_cast<pass_var_wjsxjnr&>(r).dyfs);
         }}},
       "wj_xlh (text), dyfs (a whole number)"},
  };
  return types;
}

}  // namespace

std::shared_ptr<rt::Structure> record_from_text(std::string_view text, std::string& why) {
  std::istringstream words{std::string(text)};
  std::string type_name;
  if (!(words >> type_name)) {
    why = "no record type given";
    return nullptr;
  }
  const auto& types = record_types();
  const auto type = std::find_if(types.begin(), types.end(),
                                 [&](const RecordType& t) { return type_name == t.name; });
  if (type == types.end()) {
    why = "unknown record type " + type_name + " (known: pass_var_wjsxjnr)";
    return nullptr;
  }
  std::shared_ptr<rt::Structure> record = type->make();
  for (std::string word; words >> word;) {
    const size_t equals = word.find('=');
    if (equals == std::string::npos || equals == 0) {
      why = "\"" + word + "\" is not FIELD=VALUE";
      return nullptr;
    }
    const std::string name = word.substr(0, equals);
    const std::string value = word.substr(equals + 1);
    const auto field = std::find_if(type->fields.begin(), type->fields.end(),
                                    [&](const RecordField& f) { return name == f.name; });
    if (field == type->fields.end()) {
      why = type_name + " has no field " + name + "; its fields: " + type->kinds;
      return nullptr;
    }
    if (!field->set(*record, value)) {
      why = "the value \"" + value + "\" does not fit " + name + "; its fields: " + type->kinds;
      return nullptr;
    }
  }
  return record;
}

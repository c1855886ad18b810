// The DataWindow objects of the libraries, found by name. Each library embeds the definition
// files of its dataobjects/ folder (one file per object, "<name>.dwo") with one CMake line,
// xtgl_dataobjects(<library>), which the datawindow library defines, and its register
// function hands them to add_folder. Definitions are parsed on first use and kept.
//
// Invariants: a name is registered once (a second registration of the same name is recorded
// as a conflict and the first kept); a definition that does not parse is never handed out.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "datawindow/definition.h"

namespace dw {

using EmbeddedFiles = std::vector<std::pair<std::string_view, std::string_view>>;

class ObjectRegistry {
 public:
  static ObjectRegistry& instance();

  // Registers every "<name>.dwo" of an embedded folder; answers true. `library` names the
  // folder's library in error texts.
  bool add_folder(std::string_view library, const EmbeddedFiles& files);
  // Registers one object from its text (tests, objects built by code).
  void add(std::string_view name, std::string text, std::string_view library = "test");

  // The parsed definition, or nullptr (unknown name or a syntax error; see error()).
  std::shared_ptr<const Definition> find(std::string_view name);
  bool contains(std::string_view name) const;
  // Why find() failed for `name`: "" when it did not.
  std::string error(std::string_view name);
  // Parses every registered object; the texts of all failures (and name conflicts).
  std::vector<std::string> check_all();
  std::vector<std::string> names() const;

 private:
  struct Entry {
    std::string library;
    std::string text;
    std::shared_ptr<const Definition> parsed;
    std::string error;
  };
  mutable std::mutex m_;
  std::map<std::string, Entry> entries_;  // lower-case name
  std::vector<std::string> conflicts_;
};

}  // namespace dw

// The registry of DataWindow objects by name; see object_registry.h.
#include "datawindow/object_registry.h"

#include <cassert>

#include "base/ascii.h"
#include "datawindow/syntax_parser.h"

namespace dw {

namespace {
// Keeps definition texts under lower-cased names and turns a text into a Definition when find
// first asks for it. The entry then holds either the parsed result or an error text, and later
// calls answer from that. One non-recursive mutex guards entries and conflicts, so methods call
// each other only while not holding it.
constexpr std::string_view kSuffix = ".dwo";
}  // namespace

ObjectRegistry& ObjectRegistry::instance() {
  static ObjectRegistry r;
  return r;
}

bool ObjectRegistry::add_folder(std::string_view library, const EmbeddedFiles& files) {
  for (const auto& [file, text] : files) {
    // The match is case-sensitive, and a file named just ".dwo" is passed over, as it would leave
    // an empty name.
    if (file.size() <= kSuffix.size() || file.substr(file.size() - kSuffix.size()) != kSuffix)
      continue;
    add(file.substr(0, file.size() - kSuffix.size()), std::string(text), library);
  }
  return true;
}

void ObjectRegistry::add(std::string_view name, std::string text, std::string_view library) {
  std::lock_guard<std::mutex> l(m_);
  std::string key = base::lowered(name);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (it->second.library != library || library == "test") {
      if (library == "test") {  // tests may replace their own objects
        it->second = Entry{std::string(library), std::move(text), nullptr, ""};
        return;
      }
      conflicts_.push_back(std::string(name) + ": defined by " + it->second.library + " and " +
                           std::string(library));
    }
    // The first text stays. A repeat from the same library ends here too, with no conflict
    // recorded.
    return;
  }
  entries_.emplace(key, Entry{std::string(library), std::move(text), nullptr, ""});
}

std::shared_ptr<const Definition> ObjectRegistry::find(std::string_view name) {
  std::lock_guard<std::mutex> l(m_);
  auto it = entries_.find(base::lowered(name));
  if (it == entries_.end()) return nullptr;
  Entry& e = it->second;
  // Both outcomes are remembered: the error text is never empty after a failure, so a bad
  // definition is not parsed again.
  if (!e.parsed && e.error.empty()) {
    SyntaxError err;
    auto def = SyntaxParser::parse(e.text, &err);
    if (!def) {
      e.error = std::string(name) + " (" + e.library + "): " + err.text();
      return nullptr;
    }
    def->name = it->first;
    e.parsed = std::make_shared<const Definition>(std::move(*def));
  }
  assert(!e.parsed || e.error.empty());  // what did not parse is never handed out
  return e.parsed;
}

bool ObjectRegistry::contains(std::string_view name) const {
  std::lock_guard<std::mutex> l(m_);
  return entries_.count(base::lowered(name)) > 0;
}

std::string ObjectRegistry::error(std::string_view name) {
  if (!contains(name)) return "unknown DataWindow object '" + std::string(name) + "'";
  // Forces the parse so that the entry's error is filled in; it must come before the lock below,
  // as find takes m_ itself.
  find(name);
  std::lock_guard<std::mutex> l(m_);
  return entries_.find(base::lowered(name))->second.error;
}

std::vector<std::string> ObjectRegistry::check_all() {
  std::vector<std::string> errors;
  // names() answers a copy, so m_ is free again when find and error lock it.
  for (const auto& n : names()) {
    if (!find(n)) errors.push_back(error(n));
  }
  std::lock_guard<std::mutex> l(m_);
  errors.insert(errors.end(), conflicts_.begin(), conflicts_.end());
  return errors;
}

std::vector<std::string> ObjectRegistry::names() const {
  std::lock_guard<std::mutex> l(m_);
  std::vector<std::string> r;
  for (const auto& [k, e] : entries_) r.push_back(k);
  return r;
}

}  // namespace dw

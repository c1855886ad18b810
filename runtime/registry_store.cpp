// The registry store's key tree, its file form and the functions scripts call.
#include "runtime/registry_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "base/ascii.h"
#include "base/utf8.h"
#include "runtime/desktop_associations.h"
#include "runtime/profile.h"

namespace rt {

// A value, or a line of the file kept as it stands (raw). `line` is the file's own text of a
// value not changed since it was read, written back unchanged.
struct RegistryStore::Entry {
  std::string name;  // "" is the default value
  std::string data;
  std::string line;
  bool raw = false;
  bool breaks_section = false;  // a raw section line: the lines after it belong to none
};

struct RegistryStore::Key {
  std::string name;
  std::string header;  // the file's own section line, "" when the key was made here
  std::vector<std::unique_ptr<Key>> subkeys;
  std::vector<Entry> values;

  Key* child(std::string_view n) const;
  Entry* value(std::string_view n);
};

namespace {

const char* const kHives[] = {"HKEY_LOCAL_MACHINE", "HKEY_CLASSES_ROOT"};

bool has_control(std::string_view s) {
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7f) return true;
  }
  return false;
}

// The path's components without empty ones; false for a path that names no key.
bool split_path(std::string_view path, std::vector<std::string>& parts) {
  parts.clear();
  size_t start = 0;
  while (start <= path.size()) {
    size_t bs = path.find('\\', start);
    std::string_view part =
        path.substr(start, bs == std::string_view::npos ? path.npos : bs - start);
    if (!part.empty()) {
      if (has_control(part)) return false;
      parts.emplace_back(part);
    }
    if (bs == std::string_view::npos) break;
    start = bs + 1;
  }
  if (parts.empty()) return false;
  for (const char* hive : kHives) {
    if (base::iequal(parts[0], hive)) {
      parts[0] = hive;
      return true;
    }
  }
  return false;
}

std::string escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

// Reads a quoted string starting at s[i] == '"'; i ends after the closing quote.
bool unquote(std::string_view s, size_t& i, std::string& out) {
  if (i >= s.size() || s[i] != '"') return false;
  out.clear();
  for (++i; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      out += s[++i];
    } else if (s[i] == '"') {
      ++i;
      return true;
    } else {
      out += s[i];
    }
  }
  return false;
}

// Text a person could have written: UTF-8 without control characters other than tab and line
// ends.
bool is_text(std::string_view s) {
  for (unsigned char c : s) {
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f) return false;
  }
  return base::is_utf8(s);
}

}  // namespace

RegistryStore::Key* RegistryStore::Key::child(std::string_view n) const {
  for (auto& k : subkeys) {
    if (base::iequal(k->name, n)) return k.get();
  }
  return nullptr;
}

RegistryStore::Entry* RegistryStore::Key::value(std::string_view n) {
  for (Entry& e : values) {
    if (!e.raw && base::iequal(e.name, n)) return &e;
  }
  return nullptr;
}

RegistryStore::RegistryStore() : root_(std::make_unique<Key>()) {}

RegistryStore::RegistryStore(std::string path)
    : path_(std::move(path)), root_(std::make_unique<Key>()) {
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0 && errno == ENOENT) {
    root_->values.push_back({"", "", "; registry store of xtgl", true, false});
    return;
  }
  std::ifstream in(path_, std::ios::binary);
  std::stringstream ss;
  if (in) ss << in.rdbuf();
  const std::string text = ss.str();
  if (!in || !is_text(text)) {
    // What cannot be read is never replaced by what could.
    read_only_ = true;
    return;
  }
  load_text(text);
}

RegistryStore::~RegistryStore() = default;

RegistryStore::Key* RegistryStore::find(std::string_view key) const {
  std::vector<std::string> parts;
  if (!split_path(key, parts)) return nullptr;
  Key* k = root_.get();
  for (const std::string& p : parts) {
    k = k->child(p);
    if (k == nullptr) return nullptr;
  }
  return k;
}

RegistryStore::Key* RegistryStore::make(std::string_view key) {
  std::vector<std::string> parts;
  if (!split_path(key, parts)) return nullptr;
  Key* k = root_.get();
  for (const std::string& p : parts) {
    Key* c = k->child(p);
    if (c == nullptr) {
      k->subkeys.push_back(std::make_unique<Key>());
      c = k->subkeys.back().get();
      c->name = p;
    }
    k = c;
  }
  return k;
}

std::optional<std::string> RegistryStore::get(std::string_view key, std::string_view value) const {
  std::vector<std::string> parts;
  if (!split_path(key, parts)) return std::nullopt;
  if (Key* k = find(key)) {
    // A key the store holds answers alone, even without the value asked for.
    if (const Entry* e = k->value(value)) return e->data;
    return std::nullopt;
  }
  if (class_fallback_ && parts[0] == "HKEY_CLASSES_ROOT" && !has_control(value)) {
    return class_fallback_(key, value);
  }
  return std::nullopt;
}

int32_t RegistryStore::set(std::string_view key, std::string_view value, std::string_view data) {
  if (has_control(value) || read_only_) return -1;
  for (unsigned char c : data) {
    if (c == '\n' || c == '\r' || c == 0) return -1;
  }
  std::vector<std::string> parts;
  if (!split_path(key, parts)) return -1;
  if (fail_writes_ > 0) {
    --fail_writes_;
    return -1;
  }
  Key* k = make(key);
  if (Entry* e = k->value(value)) {
    if (e->data != data) {
      e->data = std::string(data);
      e->line.clear();
    }
  } else {
    k->values.push_back({std::string(value), std::string(data), "", false, false});
  }
  return save() ? 1 : -1;
}

int32_t RegistryStore::remove(std::string_view key, std::string_view value) {
  std::vector<std::string> parts;
  if (!split_path(key, parts) || read_only_) return -1;
  if (fail_writes_ > 0) {
    --fail_writes_;
    return -1;
  }
  if (value.empty()) {
    if (parts.size() < 2) return -1;  // a hive itself is never removed
    Key* parent = root_.get();
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
      parent = parent->child(parts[i]);
      if (parent == nullptr) return -1;
    }
    auto& subs = parent->subkeys;
    for (auto it = subs.begin(); it != subs.end(); ++it) {
      if (base::iequal((*it)->name, parts.back())) {
        subs.erase(it);
        return save() ? 1 : -1;
      }
    }
    return -1;
  }
  Key* k = find(key);
  if (k == nullptr) return -1;
  for (auto it = k->values.begin(); it != k->values.end(); ++it) {
    if (!it->raw && base::iequal(it->name, value)) {
      k->values.erase(it);
      return save() ? 1 : -1;
    }
  }
  return -1;
}

int32_t RegistryStore::keys(std::string_view key, std::vector<std::string>& out) const {
  const Key* k = find(key);
  if (k == nullptr) return -1;
  out.clear();
  for (auto& s : k->subkeys) out.push_back(s->name);
  return 1;
}

int32_t RegistryStore::values(std::string_view key, std::vector<std::string>& out) const {
  const Key* k = find(key);
  if (k == nullptr) return -1;
  out.clear();
  for (auto& v : k->values) {
    if (!v.raw) out.push_back(v.name);
  }
  return 1;
}

std::string RegistryStore::to_text() const {
  std::string out;
  auto line = [&out](std::string_view l) {
    out += l;
    out += '\n';
  };
  std::function<void(const Key&, const std::string&)> walk = [&](const Key& k,
                                                                 const std::string& path) {
    const std::string header = "[" + path + "]";
    // A key made only on the way to its subkeys needs no section line of its own.
    const bool implied = k.header.empty() && k.values.empty() && !k.subkeys.empty();
    if (!path.empty() && !implied) line(k.header.empty() ? header : k.header);
    bool orphaned = false;  // after a broken section line, a value needs its section again
    for (const Entry& e : k.values) {
      if (!e.raw && orphaned) line(header);
      orphaned = e.raw ? orphaned || e.breaks_section : false;
      if (e.raw || !e.line.empty()) {
        line(e.line);
      } else {
        line((e.name.empty() ? std::string("@") : "\"" + escape(e.name) + "\"") + "=\"" +
             escape(e.data) + "\"");
      }
    }
    for (auto& s : k.subkeys) walk(*s, path.empty() ? s->name : path + "\\" + s->name);
  };
  walk(*root_, "");
  return out;
}

void RegistryStore::load_text(std::string_view text) {
  root_ = std::make_unique<Key>();
  unread_lines_.clear();
  Key* current = nullptr;   // the section values go to; none after a broken section line
  Key* keep = root_.get();  // where lines kept as they stand go
  size_t pos = 0;
  for (int32_t number = 1; pos < text.size(); ++number) {
    size_t nl = text.find('\n', pos);
    const std::string_view own = text.substr(pos, nl == text.npos ? text.npos : nl - pos);
    pos = nl == text.npos ? text.size() : nl + 1;
    std::string_view line = own;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A line kept as it stands: a blank line or a comment, one that could not be read, or a
    // broken section line, after which the lines belong to no section.
    enum class Kept { Comment, Unread, BrokenSection };
    auto keep_line = [&](Kept kept) {
      keep->values.push_back({"", "", std::string(own), true, kept == Kept::BrokenSection});
      if (kept != Kept::Comment) unread_lines_.push_back(number);
    };
    if (line.empty() || line.front() == ';') {
      keep_line(Kept::Comment);
      continue;
    }
    if (line.front() == '[') {
      size_t close = line.rfind(']');
      Key* k = close == line.npos ? nullptr : make(line.substr(1, close - 1));
      if (k == nullptr) {
        keep_line(Kept::BrokenSection);
        current = nullptr;
        continue;
      }
      if (k->header.empty()) k->header = own;
      current = keep = k;
      continue;
    }
    if (current == nullptr) {
      keep_line(Kept::Unread);
      continue;
    }
    std::string name, data;
    size_t i = 0;
    if (line.front() == '@') {
      i = 1;
    } else if (!unquote(line, i, name)) {
      keep_line(Kept::Unread);
      continue;
    }
    if (i >= line.size() || line[i] != '=' || !unquote(line, ++i, data)) {
      keep_line(Kept::Unread);
      continue;
    }
    // A later line of the same name wins; the earlier one stays in the file as it was.
    if (Entry* e = current->value(name)) e->raw = true;
    current->values.push_back({name, data, std::string(own), false, false});
  }
}

std::string RegistryStore::problems() const {
  if (read_only_) {
    return "The registry file " + path_ +
           " cannot be read as text. It is left as it is, and no setting is saved to it until "
           "it is repaired or removed.";
  }
  if (unread_lines_.empty()) return {};
  std::string lines;
  for (int32_t n : unread_lines_) lines += (lines.empty() ? "" : ", ") + std::to_string(n);
  return "The registry file " + path_ + " has lines that could not be read: " + lines +
         ". They are kept as they stand; correct them there.";
}

bool RegistryStore::save() const {
  if (path_.empty()) return true;
  if (read_only_) return false;
  // Written beside the file and renamed over it, so a reader never sees half a file.
  std::string tmp = path_ + ".XXXXXX";
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return false;
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  const std::string text = to_text();
  bool ok = true;
  for (size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok && std::rename(tmp.c_str(), path_.c_str()) == 0) return true;
  ::unlink(tmp.c_str());
  return false;
}

namespace {
RegistryStore* g_store = nullptr;

RegistryStore& file_store() {
  static std::unique_ptr<RegistryStore> store = [] {
    std::string file = ProfileString("nelt.ini", "xtgl", "registry", "");
    if (file.empty()) file = "xtgl.reg";
    auto s = std::make_unique<RegistryStore>(file);
    s->set_class_fallback(desktop_class_lookup);
    return s;
  }();
  return *store;
}
}  // namespace

RegistryStore& registry() { return g_store != nullptr ? *g_store : file_store(); }

RegistryStore* set_registry(RegistryStore* store) { return std::exchange(g_store, store); }

bool registry_component_ok(std::string_view component) {
  return !component.empty() && component.find('\\') == std::string_view::npos &&
         !has_control(component);
}

int32_t RegistryGet(std::string_view key, std::string_view value, std::string& data) {
  auto v = registry().get(key, value);
  if (!v) return -1;
  data = *v;
  return 1;
}

int32_t RegistrySet(std::string_view key, std::string_view value, std::string_view data) {
  return registry().set(key, value, data);
}

int32_t RegistryDelete(std::string_view key, std::string_view value) {
  return registry().remove(key, value);
}

int32_t RegistryKeys(std::string_view key, std::vector<std::string>& subkeys) {
  return registry().keys(key, subkeys);
}

int32_t RegistryValues(std::string_view key, std::vector<std::string>& names) {
  return registry().values(key, names);
}

}  // namespace rt

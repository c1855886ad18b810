// The registry store's key tree, its file form and the functions scripts call.
#include "runtime/registry_store.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "runtime/desktop_associations.h"
#include "runtime/profile.h"

namespace rt {

struct RegistryStore::Key {
  std::string name;
  std::vector<std::unique_ptr<Key>> subkeys;
  std::vector<std::pair<std::string, std::string>> values;  // "" is the default value

  Key* child(std::string_view n) const;
};

namespace {

const char* const kHives[] = {"HKEY_LOCAL_MACHINE", "HKEY_CLASSES_ROOT"};

char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
  }
  return true;
}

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
    if (same(parts[0], hive)) {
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

}  // namespace

RegistryStore::Key* RegistryStore::Key::child(std::string_view n) const {
  for (auto& k : subkeys) {
    if (same(k->name, n)) return k.get();
  }
  return nullptr;
}

RegistryStore::RegistryStore() : root_(std::make_unique<Key>()) {}

RegistryStore::RegistryStore(std::string path)
    : path_(std::move(path)), root_(std::make_unique<Key>()) {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  load_text(ss.str());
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
  if (const Key* k = find(key)) {
    // A key the store holds answers alone, even without the value asked for.
    for (const auto& [name, data] : k->values) {
      if (same(name, value)) return data;
    }
    return std::nullopt;
  }
  if (class_fallback_ && parts[0] == "HKEY_CLASSES_ROOT" && !has_control(value)) {
    return class_fallback_(key, value);
  }
  return std::nullopt;
}

int32_t RegistryStore::set(std::string_view key, std::string_view value, std::string_view data) {
  if (has_control(value)) return -1;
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
  bool found = false;
  for (auto& [name, d] : k->values) {
    if (same(name, value)) {
      d = std::string(data);
      found = true;
    }
  }
  if (!found) k->values.emplace_back(std::string(value), std::string(data));
  return save() ? 1 : -1;
}

int32_t RegistryStore::remove(std::string_view key, std::string_view value) {
  std::vector<std::string> parts;
  if (!split_path(key, parts)) return -1;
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
      if (same((*it)->name, parts.back())) {
        subs.erase(it);
        return save() ? 1 : -1;
      }
    }
    return -1;
  }
  Key* k = find(key);
  if (k == nullptr) return -1;
  for (auto it = k->values.begin(); it != k->values.end(); ++it) {
    if (same(it->first, value)) {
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
  for (auto& v : k->values) out.push_back(v.first);
  return 1;
}

std::string RegistryStore::to_text() const {
  std::string out;
  std::function<void(const Key&, const std::string&)> walk = [&](const Key& k,
                                                                 const std::string& path) {
    out += "[" + path + "]\n";
    for (const auto& [name, data] : k.values) {
      out += name.empty() ? std::string("@") : "\"" + escape(name) + "\"";
      out += "=\"" + escape(data) + "\"\n";
    }
    for (auto& s : k.subkeys) walk(*s, path + "\\" + s->name);
  };
  for (auto& hive : root_->subkeys) walk(*hive, hive->name);
  return out;
}

void RegistryStore::load_text(std::string_view text) {
  root_ = std::make_unique<Key>();
  Key* current = nullptr;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == text.npos ? text.npos : nl - pos);
    pos = nl == text.npos ? text.size() : nl + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      size_t close = line.rfind(']');
      current = close == line.npos ? nullptr : make(line.substr(1, close - 1));
      continue;
    }
    if (current == nullptr) continue;
    std::string name, data;
    size_t i = 0;
    if (line.front() == '@') {
      i = 1;
    } else if (!unquote(line, i, name)) {
      continue;
    }
    if (i >= line.size() || line[i] != '=') continue;
    ++i;
    if (!unquote(line, i, data)) continue;
    bool found = false;
    for (auto& [n, d] : current->values) {
      if (same(n, name)) {
        d = data;
        found = true;
      }
    }
    if (!found) current->values.emplace_back(name, data);
  }
}

bool RegistryStore::save() const {
  if (path_.empty()) return true;
  std::string tmp = path_ + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << "; registry store of xtgl\n" << to_text();
    if (!out.good()) return false;
  }
  return std::rename(tmp.c_str(), path_.c_str()) == 0;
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

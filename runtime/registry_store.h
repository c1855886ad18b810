// The registry store: a tree of keys under the hives HKEY_LOCAL_MACHINE and
// HKEY_CLASSES_ROOT, each key holding named string values and a default value (name "").
// Key and value names compare without case and keep the spelling they were created with;
// doubled and trailing backslashes in a key path are normalised. A missing value is not an
// empty one.
//
// Safety: a key path must begin with a known hive; no name may hold a control character, and
// no value a line break. Such a path names no key: reads answer missing, writes and deletes
// change nothing and answer -1. The store can never be made to touch another hive or break
// its file.
//
// The file form is UTF-8 text: "[HKEY_LOCAL_MACHINE\Software\...]" section lines,
// "name"="value" lines, @="value" for the default value, backslash and quote escaped with a
// backslash, lines beginning with ';' comments. A file-backed store reads its file when it is
// opened and writes it back after every change, through a temporary file renamed into place.
// Nothing read is ever dropped: a line it cannot parse (and the lines after a broken section
// line) is written back as it stands, and an unchanged value keeps its own line. A file that
// cannot be read as text is never written.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class RegistryStore {
 public:
  // In memory only (tests).
  RegistryStore();
  // Backed by `path`; a missing file is an empty store, created at the first write.
  explicit RegistryStore(std::string path);
  ~RegistryStore();

  // nullopt for a missing key or value.
  std::optional<std::string> get(std::string_view key, std::string_view value) const;
  // Creates the key path as needed. Answers 1 or -1.
  int32_t set(std::string_view key, std::string_view value, std::string_view data);
  // Removes the key with its values and subkeys (value "") or one value. Answers 1 or -1
  // (missing, or a hive itself).
  int32_t remove(std::string_view key, std::string_view value);
  // Subkey names / value names of a key, in creation order; -1 for a missing key.
  int32_t keys(std::string_view key, std::vector<std::string>& out) const;
  int32_t values(std::string_view key, std::vector<std::string>& out) const;

  // The store's file text, and reading one (tests, and the file-backed store itself).
  std::string to_text() const;
  void load_text(std::string_view text);
  const std::string& path() const { return path_; }

  // Numbers of the lines the last read could not use (kept as they stand), and whether the
  // file could not be read at all (the store then refuses every write).
  const std::vector<int32_t>& unread_lines() const { return unread_lines_; }
  bool read_only() const { return read_only_; }
  // What a person should be told about the file, naming it and the lines; "" when nothing.
  std::string problems() const;

  // Answers HKEY_CLASSES_ROOT reads of keys the store does not hold at all (the file store
  // uses the desktop's associations; an in-memory store has none unless a test sets one).
  using ClassFallback =
      std::function<std::optional<std::string>(std::string_view key, std::string_view value)>;
  void set_class_fallback(ClassFallback fallback) { class_fallback_ = std::move(fallback); }

  // Tests: make the next `n` set or remove calls fail.
  void fail_next_writes(int n) { fail_writes_ = n; }

  struct Key;
  struct Entry;

 private:
  Key* find(std::string_view key) const;
  Key* make(std::string_view key);
  bool save() const;

  std::string path_;
  std::unique_ptr<Key> root_;
  std::vector<int32_t> unread_lines_;
  bool read_only_ = false;
  int fail_writes_ = 0;
  ClassFallback class_fallback_;
};

// The store RegistryGet and its siblings use. Before set_registry() it is the file named by
// "nelt.ini" [xtgl] registry (default "xtgl.reg"), opened on first use.
RegistryStore& registry();
// Installs `store` (not owned); nullptr goes back to the file store. Answers the previous.
RegistryStore* set_registry(RegistryStore* store);

// A key-path component taken from data (a program code, a file suffix) is usable only when
// it is not empty and holds neither a backslash nor a control character.
bool registry_component_ok(std::string_view component);

// RegistryGet(key, value, RegString!, ref s): 1 found, -1 missing (s unchanged).
int32_t RegistryGet(std::string_view key, std::string_view value, std::string& data);
int32_t RegistrySet(std::string_view key, std::string_view value, std::string_view data);
int32_t RegistryDelete(std::string_view key, std::string_view value);
int32_t RegistryKeys(std::string_view key, std::vector<std::string>& subkeys);
int32_t RegistryValues(std::string_view key, std::vector<std::string>& names);

}  // namespace rt

// Ini files: "[section]" lines, "key=value" lines, ';' comments. Names compare without case
// (ASCII); blanks around names and values are dropped.
#include "runtime/profile.h"

#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "base/ascii.h"
#include "base/encoding.h"
#include "base/text.h"

namespace rt {

namespace {

// A line keeps its CR when the file was written with CRLF line ends.
constexpr std::string_view kLineSpace = " \t\r";

// Reads and changes ini files as lists of decoded lines. Both public functions load the whole
// file, then walk it with section_of and key_of while a flag tells whether the current line lies
// in the wanted section. Looking up stops at the first match; setting replaces that line or
// inserts one, then writes the whole file again.
bool read_lines(const std::string& file, std::vector<std::string>& lines) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = base::decode_text(ss.str());
  std::string line;
  std::istringstream is(text);
  while (std::getline(is, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return true;
}

// The section a line opens, or nullopt.
bool section_of(const std::string& line, std::string& name) {
  const std::string t(base::trimmed(line, kLineSpace));
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
  name = base::trimmed(std::string_view(t).substr(1, t.size() - 2), kLineSpace);
  return true;
}

// Splits at the first '=', so "a = b=c" gives key "a" and value "b=c".
bool key_of(const std::string& line, std::string& key, std::string& value) {
  const std::string t(base::trimmed(line, kLineSpace));
  if (t.empty() || t.front() == ';') return false;
  size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  key = base::trimmed(std::string_view(t).substr(0, eq), kLineSpace);
  value = base::trimmed(std::string_view(t).substr(eq + 1), kLineSpace);
  return true;
}

}  // namespace

std::string ProfileString(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& default_value) {
  std::vector<std::string> lines;
  if (!read_lines(file, lines)) return default_value;
  bool in_section = false;
  for (const std::string& line : lines) {
    std::string name, k, v;
    if (section_of(line, name)) {
      in_section = base::iequal(name, section);
    } else if (in_section && key_of(line, k, v) && base::iequal(k, key)) {
      // A key with nothing after '=' answers an empty text, not the default.
      return v;
    }
  }
  return default_value;
}

int32_t SetProfileString(const std::string& file, const std::string& section,
                         const std::string& key, const std::string& value) {
  // These characters would break the entry into several lines or make it read back under another
  // name.
  if (key.find_first_of("\r\n=") != std::string::npos ||
      value.find_first_of("\r\n") != std::string::npos ||
      section.find_first_of("\r\n[]") != std::string::npos) {
    return -1;
  }
  std::vector<std::string> lines;
  // A file that does not exist leaves the list empty; the section and key are then added and the
  // file is created.
  read_lines(file, lines);
  bool in_section = false, done = false;
  size_t section_end = lines.size();
  bool found_section = false;
  for (size_t i = 0; i < lines.size() && !done; ++i) {
    std::string name, k, v;
    if (section_of(lines[i], name)) {
      if (in_section) {
        section_end = i;
        break;
      }
      in_section = base::iequal(name, section);
      if (in_section) {
        found_section = true;
        // Holds if no further header follows; otherwise the next header's index replaces it.
        section_end = lines.size();
      }
    } else if (in_section && key_of(lines[i], k, v) && base::iequal(k, key)) {
      // Keeps the key's spelling from the file but drops blanks around '='.
      lines[i] = k + "=" + value;
      done = true;
    }
  }
  if (!done) {
    if (!found_section) {
      lines.push_back("[" + section + "]");
      section_end = lines.size();
    }
    // Puts the new key before the blank lines that end the section. With "[a]", "x=1", "", "[b]",
    // section_end goes from 3 to 2, right after "x=1". The header is not blank, so the loop stops
    // there at the latest.
    while (section_end > 0 && base::trimmed(lines[section_end - 1], kLineSpace).empty())
      --section_end;
    lines.insert(lines.begin() + static_cast<long>(section_end), key + "=" + value);
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return -1;
  // Every line ends in LF, including those read with CRLF.
  for (const std::string& line : lines) out << line << "\n";
  return out.good() ? 1 : -1;
}

}  // namespace rt

// ProfileString / SetProfileString on ini files. A file named without a folder is looked up
// in the current directory only. The file is read as UTF-8, or as GBK when it is not valid
// UTF-8; section and key names compare without case. A missing file, section or key answers
// the default. SetProfileString writes UTF-8.
#pragma once

#include <cstdint>
#include <string>

namespace rt {

std::string ProfileString(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& default_value);
// Answers 1, or -1 when the file cannot be written.
int32_t SetProfileString(const std::string& file, const std::string& section,
                         const std::string& key, const std::string& value);

}  // namespace rt

// The legacy double-byte encoding (GBK, code page 936) and UTF-8, through the C library's
// iconv. Text inside the system is always UTF-8; these are for files written elsewhere,
// such as an existing ini file saved in GBK.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base {

// nullopt when the bytes are not GBK.
std::optional<std::string> gbk_to_utf8(std::string_view gbk);
// nullopt when the text is not UTF-8 or holds a character that GBK lacks.
std::optional<std::string> utf8_to_gbk(std::string_view utf8);

// A file's bytes as UTF-8 text: kept as they are when they are valid UTF-8 (a leading
// byte-order mark dropped), else read as GBK, each byte that is no GBK becoming U+FFFD.
std::string decode_text(std::string_view bytes);

}  // namespace base

// iconv wrappers. Each call opens its own converter, so nothing is shared between threads;
// the texts converted here (configuration files) are small.
#include "base/encoding.h"

#include <iconv.h>

#include <cerrno>

#include "base/utf8.h"

namespace base {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Converts `in`; a byte that does not convert is replaced by `bad`, or ends the conversion
// with nullopt when `bad` is null.
std::optional<std::string> run(const char* to, const char* from, std::string_view in,
                               const std::string_view* bad) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  char buf[4096];
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  bool ok = true;
  while (left > 0) {
    char* dst = buf;
    size_t room = sizeof buf;
    const size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buf, static_cast<size_t>(dst - buf));
    if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
    if (bad == nullptr) {
      ok = false;
      break;
    }
    out += *bad;  // EILSEQ or EINVAL (cut short at the end): skip one byte
    ++src;
    --left;
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::string> gbk_to_utf8(std::string_view gbk) {
  return run("UTF-8", "GBK", gbk, nullptr);
}

std::optional<std::string> utf8_to_gbk(std::string_view utf8) {
  if (!is_utf8(utf8)) return std::nullopt;
  return run("GBK", "UTF-8", utf8, nullptr);
}

std::string decode_text(std::string_view bytes) {
  if (is_utf8(bytes)) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return std::string(bytes);
  }
  return run("UTF-8", "GBK", bytes, &kReplacement).value_or(std::string());
}

}  // namespace base

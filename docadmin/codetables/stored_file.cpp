// The read-in of a file as stored content; see stored_file.h.
#include "docadmin/codetables/stored_file.h"

#include <cstdint>

#include "runtime/file_functions.h"

namespace codetables {

namespace {

// Collects a file's bytes into one blob through a handle opened with retries; the loop ends at the
// first handle of 1 or more.
constexpr int kOpenAttempts = 251;

}  // namespace

base::Blob read_stored_file(const std::string& path) {
  const int64_t length = rt::FileLength(path);
  int32_t h = -1;
  for (int attempt = 0; attempt < kOpenAttempts && h < 1; ++attempt)
    h = rt::FileOpen(path, rt::FileMode::StreamMode, rt::FileAccess::Read, rt::FileLock::LockRead);
  base::Blob content;
  if (h < 1) return content;
  // Rounds up, so a last partial piece gets its own read: 70,000 bytes give (70,000 + 32,764) /
  // 32,765 = 3 reads.
  const int64_t reads =
      length <= rt::kFilePiece ? 1 : (length + rt::kFilePiece - 1) / rt::kFilePiece;
  for (int64_t k = 0; k < reads; ++k) {
    base::Blob piece;
    if (rt::FileRead(h, piece) > 0) content.insert(content.end(), piece.begin(), piece.end());
  }
  rt::FileClose(h);
  return content;
}

}  // namespace codetables

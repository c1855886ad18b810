// File handles over POSIX descriptors. Locks are checked between the handles this process
// holds (by device and inode), and an exclusive open also takes a non-blocking flock so
// another process of ours is refused too. The database's files are looked up afresh at each
// check, since its -wal and -shm come and go with the connections.
#include "runtime/file_functions.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <map>

#include "database/transaction.h"

namespace rt {

namespace {

struct Handle {
  int fd = -1;
  FileMode mode = FileMode::LineMode;
  FileAccess access = FileAccess::Read;
  FileLock lock = FileLock::LockReadWrite;
  dev_t dev = 0;
  ino_t ino = 0;
};

std::map<int32_t, Handle>& handles() {
  static std::map<int32_t, Handle> h;
  return h;
}
int32_t g_next = 1;
int g_fail_opens = 0;
int g_fail_copies = 0;
int64_t g_write_limit = -1;

bool forbids(FileLock lock, FileAccess access) {
  switch (lock) {
    case FileLock::LockReadWrite:
      return true;
    case FileLock::LockRead:
      return access == FileAccess::Read;
    case FileLock::LockWrite:
      return access == FileAccess::Write;
    case FileLock::Shared:
      return false;
  }
  return true;
}

bool write_all(int fd, const uint8_t* data, size_t n, size_t& written) {
  written = 0;
  if (g_write_limit >= 0 && static_cast<int64_t>(n) > g_write_limit) {
    n = static_cast<size_t>(g_write_limit);
  }
  while (written < n) {
    ssize_t w = ::write(fd, data + written, n - written);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<size_t>(w);
  }
  return true;
}

Handle* find(int32_t handle) {
  auto it = handles().find(handle);
  return it == handles().end() ? nullptr : &it->second;
}

bool database_file(dev_t dev, ino_t ino) {
  for (const db::Transaction* t : {&db::sqlca, &db::execsql}) {
    if (!t->connected() || !t->ServerName.empty() || t->Database.empty()) continue;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
      struct stat st {};
      if (::stat((t->Database + suffix).c_str(), &st) == 0 && st.st_dev == dev && st.st_ino == ino)
        return true;
    }
  }
  return false;
}

bool database_file(const struct stat& st) { return database_file(st.st_dev, st.st_ino); }

// Whether a file that exists at `path` may not be opened with `access` and `lock`: another
// handle's lock forbids it, or it is the database's.
bool refused(const std::string& path, FileAccess access, FileLock lock) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  if (database_file(st)) return true;
  for (auto& [id, h] : handles()) {
    if (h.dev != st.st_dev || h.ino != st.st_ino) continue;
    if (forbids(h.lock, access) || forbids(lock, h.access)) return true;
  }
  return false;
}

// A new file at `path` that only its owner may read and write. The old name goes first:
// following it could write through a planted link, and truncating it could write into a
// file that is linked there too.
int create_private(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  if (::fchmod(fd, 0600) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Takes over `fd` as a handle: -1 (and the descriptor closed) for a directory, one of the
// database's files, or an exclusive lock another process holds.
int32_t adopt(int fd, FileMode mode, FileAccess access, FileLock lock) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || database_file(st)) {
    ::close(fd);
    return -1;
  }
  if (lock == FileLock::LockReadWrite && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  int32_t id = g_next++;
  handles()[id] = Handle{fd, mode, access, lock, st.st_dev, st.st_ino};
  return id;
}

// Copies `in` to `out` and closes both; answers as FileCopy does.
int32_t copy_and_close(int in, int out) {
  uint8_t buf[65536];
  int32_t result = 1;
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = -1;
      break;
    }
    if (n == 0) break;
    size_t written = 0;
    if (!write_all(out, buf, static_cast<size_t>(n), written) ||
        written != static_cast<size_t>(n)) {
      result = -2;
      break;
    }
  }
  ::close(in);
  if (::close(out) != 0) result = -2;
  return result;
}

// Opens the source of a copy: -1 when it cannot be read or is the database's; `st` its
// identity.
int open_source(const std::string& source, struct stat& st) {
  int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return -1;
  if (::fstat(in, &st) != 0 || database_file(st)) {
    ::close(in);
    return -1;
  }
  return in;
}

bool same_file(const struct stat& from, const std::string& target) {
  struct stat to {};
  return ::stat(target.c_str(), &to) == 0 && from.st_dev == to.st_dev && from.st_ino == to.st_ino;
}

// What every copy does around the making of its target: an injected failure, the source
// opened, the target refused when it is the source or `refuse_target()` says so, else opened
// by `open_target()` (a descriptor, or -1). Answers as FileCopy does.
template <typename Refuse, typename OpenTarget>
int32_t copy_file(const std::string& source, const std::string& target, Refuse refuse_target,
                  OpenTarget open_target) {
  if (g_fail_copies > 0) {
    --g_fail_copies;
    return -1;
  }
  struct stat from {};
  const int in = open_source(source, from);
  if (in < 0) return -1;
  // A copy onto the source itself would truncate it before reading it.
  if (same_file(from, target) || refuse_target()) {
    ::close(in);
    return -2;
  }
  const int out = open_target();
  if (out < 0) {
    ::close(in);
    return -2;
  }
  return copy_and_close(in, out);
}

}  // namespace

int32_t FileOpen(const std::string& path, FileMode mode, FileAccess access, FileLock lock,
                 WriteMode write) {
  if (g_fail_opens > 0) {
    --g_fail_opens;
    return -1;
  }
  if (path.empty()) return -1;
  int flags = O_CLOEXEC;
  if (access == FileAccess::Read) {
    flags |= O_RDONLY;
  } else {
    flags |= O_WRONLY | O_CREAT | (write == WriteMode::Replace ? O_TRUNC : O_APPEND);
  }
  // Checked before a Replace open could truncate a file another handle protects.
  if (refused(path, access, lock)) return -1;
  int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) return -1;
  return adopt(fd, mode, access, lock);
}

int32_t FileOpenPrivate(const std::string& path) {
  if (g_fail_opens > 0) {
    --g_fail_opens;
    return -1;
  }
  if (path.empty() || refused(path, FileAccess::Write, FileLock::LockWrite)) return -1;
  const int fd = create_private(path);
  if (fd < 0) return -1;
  return adopt(fd, FileMode::StreamMode, FileAccess::Write, FileLock::LockWrite);
}

int32_t FileRead(int32_t handle, base::Blob& data) {
  Handle* h = find(handle);
  if (h == nullptr || h->access != FileAccess::Read || database_file(h->dev, h->ino)) return -1;
  if (h->mode == FileMode::LineMode) {
    std::string line;
    int32_t n = FileRead(handle, line);
    if (n >= 0) data.assign(line.begin(), line.end());
    return n;
  }
  data.resize(kFilePiece);
  ssize_t n;
  do {
    n = ::read(h->fd, data.data(), data.size());
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    data.clear();
    return -1;
  }
  data.resize(static_cast<size_t>(n));
  return n == 0 ? -100 : static_cast<int32_t>(n);
}

int32_t FileRead(int32_t handle, std::string& line) {
  Handle* h = find(handle);
  if (h == nullptr || h->access != FileAccess::Read) return -1;
  if (h->mode == FileMode::StreamMode) {
    base::Blob b;
    int32_t n = FileRead(handle, b);
    if (n >= 0) line.assign(b.begin(), b.end());
    return n;
  }
  std::string out;
  char c;
  bool any = false;
  for (;;) {
    ssize_t n = ::read(h->fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    any = true;
    if (c == '\n') break;
    out += c;
  }
  if (!any) return -100;
  if (!out.empty() && out.back() == '\r') out.pop_back();
  line = out;
  return static_cast<int32_t>(std::min<size_t>(line.size(), INT32_MAX));
}

int32_t FileWrite(int32_t handle, const base::Blob& data) {
  Handle* h = find(handle);
  if (h == nullptr || h->access != FileAccess::Write || database_file(h->dev, h->ino)) return -1;
  size_t written = 0;
  if (!write_all(h->fd, data.data(), data.size(), written)) return -1;
  if (h->mode == FileMode::LineMode && written == data.size()) {
    size_t nl = 0;
    const uint8_t eol = '\n';
    if (!write_all(h->fd, &eol, 1, nl)) return -1;
  }
  return static_cast<int32_t>(written);
}

int32_t FileWrite(int32_t handle, const std::string& text) {
  return FileWrite(handle, base::Blob(text.begin(), text.end()));
}

int32_t FileClose(int32_t handle) {
  Handle* h = find(handle);
  if (h == nullptr) return -1;
  int r = ::close(h->fd);
  handles().erase(handle);
  return r == 0 ? 1 : -1;
}

int64_t FileLength(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FileDelete(const std::string& path) { return ::unlink(path.c_str()) == 0; }

int32_t FileCopy(const std::string& source, const std::string& target, bool replace) {
  return copy_file(
      source, target,
      [&] {
        struct stat to {};
        const bool exists = ::stat(target.c_str(), &to) == 0;
        return (exists && database_file(to)) || (!replace && FileExists(target));
      },
      [&] { return ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); });
}

int32_t FileCopyPrivate(const std::string& source, const std::string& target) {
  return copy_file(
      source, target, [&] { return refused(target, FileAccess::Write, FileLock::LockWrite); },
      [&] { return create_private(target); });
}

bool IsDatabaseFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && database_file(st);
}

int32_t CreateDirectory(const std::string& path) {
  return ::mkdir(path.c_str(), 0755) == 0 ? 1 : -1;
}
int32_t RemoveDirectory(const std::string& path) { return ::rmdir(path.c_str()) == 0 ? 1 : -1; }

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string GetCurrentDirectory() {
  char buf[PATH_MAX];
  return ::getcwd(buf, sizeof buf) != nullptr ? std::string(buf) : std::string();
}

int32_t ChangeDirectory(const std::string& path) { return ::chdir(path.c_str()) == 0 ? 1 : -1; }

void fail_next_file_opens(int n) { g_fail_opens = n; }
void fail_next_file_copies(int n) { g_fail_copies = n; }
void limit_file_writes(int64_t limit) { g_write_limit = limit; }

}  // namespace rt

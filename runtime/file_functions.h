// File functions on handles: FileOpen in stream or line mode, FileRead in pieces of at most
// 32,765 bytes (stream) or one line (line mode), FileWrite, FileClose, FileLength,
// FileExists, FileDelete, FileCopy and directories. Locks are advisory (flock) between
// handles: LockRead lets others write but not read, LockWrite lets others read but not
// write, LockReadWrite lets neither, Shared lets both. Every failure answers -1; nothing
// throws. Tests can make the next opens or copies fail.
// Ours beside them: the temporary copies' private creation, and the refusal of the open
// database's own files, which an open and close elsewhere in the process would unlock.
#pragma once

#include <cstdint>
#include <string>

#include "base/value.h"

namespace rt {

enum class FileMode : uint8_t { LineMode, StreamMode };
enum class FileAccess : uint8_t { Read, Write };
enum class FileLock : uint8_t { LockReadWrite, LockRead, LockWrite, Shared };
enum class WriteMode : uint8_t { Append, Replace };

inline constexpr int32_t kFilePiece = 32765;

// Answers a handle (>= 1) or -1. Write access creates a missing file.
int32_t FileOpen(const std::string& path, FileMode mode = FileMode::LineMode,
                 FileAccess access = FileAccess::Read, FileLock lock = FileLock::LockReadWrite,
                 WriteMode write = WriteMode::Append);
// Stream mode: at most 32,765 bytes; line mode: one line without its line break. Answers the
// bytes read, -100 at the end of the file, -1 on error.
int32_t FileRead(int32_t handle, base::Blob& data);
int32_t FileRead(int32_t handle, std::string& line);
// Answers the bytes written (stream mode writes all of `data`; line mode adds a line break),
// or -1.
int32_t FileWrite(int32_t handle, const base::Blob& data);
int32_t FileWrite(int32_t handle, const std::string& text);
int32_t FileClose(int32_t handle);

// Bytes, or -1 when the file is absent.
int64_t FileLength(const std::string& path);
bool FileExists(const std::string& path);
bool FileDelete(const std::string& path);
// 1 copied; -1 the source cannot be opened; -2 the target cannot be written (or exists and
// `replace` is false, or is the source itself). Neither may be one of the database's files.
int32_t FileCopy(const std::string& source, const std::string& target, bool replace = true);

// The temporary copies of attachments and templates, which the external programs get by a
// fixed name in a shared folder: an existing name is removed, never followed or truncated,
// and the file is made anew exclusively without following a link, mode 0600 whatever the
// umask. A name that cannot be removed fails. FileOpenPrivate answers a handle for writing
// in stream mode, locked against writing by others, or -1; FileCopyPrivate answers as
// FileCopy does.
int32_t FileOpenPrivate(const std::string& path);
int32_t FileCopyPrivate(const std::string& source, const std::string& target);

// Whether `path` is one of the files of the database that sqlca or execsql has open (the
// database file, its -wal, -shm or -journal), by device and inode. Every open, read, write
// and copy of such a file fails.
bool IsDatabaseFile(const std::string& path);
int32_t CreateDirectory(const std::string& path);
int32_t RemoveDirectory(const std::string& path);
bool DirectoryExists(const std::string& path);
std::string GetCurrentDirectory();
int32_t ChangeDirectory(const std::string& path);

// Fault injection for tests: the next `n` FileOpen / FileCopy calls fail, and every
// FileWrite writes at most `limit` bytes (negative: no limit).
void fail_next_file_opens(int n);
void fail_next_file_copies(int n);
void limit_file_writes(int64_t limit);

}  // namespace rt

// A generated archive of a chosen size, for trying the program and measuring it at the size of
// a real one: classifications over five levels with an uneven fan-out, archived documents
// spread over them, one classification holding a long listing, and the documents' creators in
// xt_user. Everything goes in through the schema's tables, after what the database holds.
// Invariants: the same size gives the same archive (a fixed seed); codes, serial numbers and
// employee numbers continue after the highest the database holds, so nothing there is touched.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace db::schema {

struct ArchiveSize {
  int32_t classifications = 10000;
  int32_t documents = 200000;
  int32_t users = 500;
  // The archived documents of the one classification that Archive::listed names.
  int32_t listed = 5000;
};

struct Archive {
  std::array<int32_t, 5> per_level{};  // classifications made at levels 1 to 5
  int32_t documents = 0;
  int32_t users = 0;
  // A level-5 classification whose archived documents are exactly `listed` of the size.
  std::string listed;
};

// Adds the archive to `database`, in one transaction. Throws std::runtime_error with the
// reason on failure (a size out of range: more than 999 classifications under one parent).
Archive add_archive(const std::filesystem::path& database, const ArchiveSize& size);

}  // namespace db::schema

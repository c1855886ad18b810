// The level datastores and the eager depth-first walk: one query for level 1 and one for
// every item of levels 1 to 4, whether or not it has children.
#include "docshare/functions/classification_levels.h"

#include <algorithm>
#include <string>

#include "database/transaction.h"
#include "runtime/globals.h"

namespace docshare {

ClassificationLevels::ClassificationLevels(db::Transaction& trans) : trans_(trans) {
  // A walk reads three columns of every row; their numbers are looked up once.
  const auto id = [](const dw::DataStore& ds, const char* name) {
    return std::stoi(ds.Describe(std::string(name) + ".id"));
  };
  columns_[0] = {id(yj, "wjlxdm"), id(yj, "wjlxmc"), 0};  // in the order kCode, kName, kBm
  for (int16_t n = 1; n <= 5; ++n) {
    level(n).SetTransObject(trans);
    if (n > 1) columns_[n - 1] = {id(level(n), "sjbm"), id(level(n), "bmnr"), id(level(n), "bm")};
  }
}

dw::DataStore& ClassificationLevels::level(int16_t level) {
  switch (level) {
    case 1:
      return yj;
    case 2:
      return ej;
    case 3:
      return sj;
    case 4:
      return ij;
    default:
      return wj;
  }
}

int32_t ClassificationLevels::retrieve(int16_t n, const base::Str& parent_code) {
  if (n <= 1) return yj.Retrieve(rt::global("ztbm"));
  return level(n).Retrieve(parent_code);
}

ClassificationLevels::Node ClassificationLevels::node(int16_t n, int32_t row) {
  // The level lists' codes and names are text columns: read in place, a row's texts are
  // copied only where they are kept.
  const Columns& c = columns_[static_cast<size_t>(n <= 1 ? 0 : n > 5 ? 4 : n - 1)];
  const dw::DataStore& ds = n <= 1 ? yj : n == 2 ? ej : n == 3 ? sj : n == 4 ? ij : wj;
  Node out;
  out.level = n <= 1 ? int16_t{1} : n;
  std::array<std::string_view, 3> texts;
  const unsigned read = ds.GetItemStringViews(row, c, texts);  // level 1 has no bm
  out.name = texts[kName];
  const std::string_view code = texts[kCode], bm = texts[kBm];
  if (!(read & (1u << kCode)) || (n > 1 && !(read & (1u << kBm)))) {
    out.null_code = true;
  } else if (out.level == 1) {
    out.code = code;
  } else {
    // a level's codes have one length, so the buffer is sized once and then only written
    std::string& full = codes_[static_cast<size_t>(out.level - 2)];
    if (full.size() != code.size() + bm.size()) full.resize(code.size() + bm.size());
    std::copy(bm.begin(), bm.end(), std::copy(code.begin(), code.end(), full.begin()));
    out.code = full;
  }
  return out;
}

void ClassificationLevels::fill(const Insert& insert) {
  const db::ReadScope scope(trans_);
  const int32_t rows = retrieve(1);
  for (int32_t row = 1; row <= rows; ++row) {
    const Node n = node(1, row);
    fill_children(insert(n, 0), n, insert);
  }
}

void ClassificationLevels::fill_children(int64_t parent, const Node& of, const Insert& insert) {
  const auto n = static_cast<int16_t>(of.level + 1);
  of.code_into(parent_arg_[0]);
  const int32_t rows = level(n).Retrieve(parent_arg_);
  for (int32_t row = 1; row <= rows; ++row) {
    const Node child = node(n, row);
    const int64_t handle = insert(child, parent);
    if (n < 5) fill_children(handle, child, insert);
  }
}

}  // namespace docshare

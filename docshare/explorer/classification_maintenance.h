// ClassificationMaintenance: the explorer family's node functions on the classification
// tree of an ExplorerPanes: insertrow adds a classification with the next free code under or
// beside the selected one, process opens the attribute editor w_flsxbj on it, erase deletes
// it with everything below it (asking first unless it is an empty leaf); new does nothing.
//
// A window composes it as a member built after its panes; the constructor offers new,
// insertrow, process and erase by name on the window. A window that guards a function (a
// right asked at open, say) defines that name again in its own constructor, around the
// function here.
//
// Invariants:
// - Items change one at a time, and only after the database has taken the change: an add
//   appends its item after its INSERT, a delete removes its item after its COMMIT.
// - No next code is a level code that a document or per-classification row still carries.
// - Before the panes' open() the functions do nothing.
#pragma once

#include <cstdint>

#include "base/value.h"

namespace docshare {

class ExplorerPanes;

class ClassificationMaintenance {
 public:
  explicit ClassificationMaintenance(ExplorerPanes& panes);

  int32_t new_();
  int32_t insertrow();
  int32_t process();
  int32_t erase();

 private:
  // The highest level code at the new classification's place: the level table and every
  // code a document or per-classification row still carries there. -1 when the read fails.
  int32_t highest_code(int16_t new_level, const base::Str& parent, base::Str& highest);

  // The rows of the deeper levels under `code` and the documents filed under it or below.
  // -1 when the read fails.
  int32_t count_below(int16_t level, const base::Str& code, int32_t& below, int32_t& documents);

  ExplorerPanes& p_;
};

}  // namespace docshare

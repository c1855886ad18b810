// The attachment routines of an attachment list on dw_fj (columns gw_wjnr_fjh, gw_wjnr_glcx,
// bz): open the current attachment in its external program, import a file as its new
// content, export its stored content, and upload the pending contents in a save. The
// document window and the archiving sheet each own one set for their list. The free
// functions at the end are the steps of these routines that other stored contents (the
// external programs' templates) go through too.
//
// Invariants: a row's working path bz starts empty after every retrieval (forget_paths) and
// is set only by open and import, always before the attachment number goes onto the
// pending-upload list, which holds a number at most once and is only appended to. An
// edited copy's name is one that no open set holds. An edit is written back only into a
// private copy this process made (the first opening in edit mode makes it), never into a
// file the user chose at an import. Temporary files and copies are made anew, private and
// never through a link, and the open database's own files are refused. No program starts on
// a temporary file whose every open and write was not checked; content moves in pieces of
// 32,765 bytes with 64-bit counters.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/value.h"
#include "runtime/data_window.h"
#include "runtime/window.h"

namespace docshare {

class AttachmentFiles {
 public:
  // How an owner's list differs from the document window's.
  struct Options {
    // The owner stops redrawing while the program runs and is activated again after it.
    bool hold_owner_while_running = true;
    // The import dialog takes the program's standard suffix as its default extension.
    bool suffix_as_default_extension = false;
  };

  // `xlh` is the owner's document serial number and `pending` its pending-upload list; both
  // must outlive this set.
  AttachmentFiles(rt::Window& owner, rt::DataWindow& list, const base::Str& xlh,
                  std::vector<int32_t>& pending, Options options);
  AttachmentFiles(rt::Window& owner, rt::DataWindow& list, const base::Str& xlh,
                  std::vector<int32_t>& pending)
      : AttachmentFiles(owner, list, xlh, pending, Options()) {}
  ~AttachmentFiles();
  AttachmentFiles(const AttachmentFiles&) = delete;
  AttachmentFiles& operator=(const AttachmentFiles&) = delete;

  // Empties every row's working path; call after each retrieval of the list.
  void forget_paths();
  // Wires the list's double click: a row clicked becomes current and `openfj` opens it.
  void open_on_double_click(std::function<int32_t()> openfj);

  // openfj: 100 nothing opened (no program code; consult mode and no content), -1 a
  // message said why, 0 the program ran (in edit mode the edited copy is written, bz names
  // it and the number is pending).
  int32_t open(bool edit);
  // xz: 100 no program code; 0 otherwise (also when cancelled).
  int32_t import_file();
  // saveas: 100 no stored content; -1 the file could not be written (reported); 0 written
  // or cancelled.
  int32_t export_file();

  // A new attachment row, appended: the next number after `counter` (which it raises), dated
  // now and created by `creator`. At the 99th number it refuses with a notice and answers 0;
  // otherwise the new row.
  int32_t add_row(int16_t& counter, const base::Str& creator);
  // Removes the current row: `counter` steps back when the row holds its number, and the
  // row's pending-upload entry becomes 0. Nothing without a current row.
  void remove_row(int16_t& counter);

  // The content upload of a save, on sqlca. Answers false when an attachment failed and the
  // user chose not to go on (nothing rolled back here). Rows whose file does not exist or
  // would not open go into `unreadable`.
  bool upload(std::vector<int32_t>& unreadable);

  // Whether an open set holds `path` as a row's working path.
  static bool held(const std::string& path);

 private:
  void set_path(int32_t row, const std::string& path);
  // Puts `row`'s attachment number onto the pending-upload list, once; its path is set.
  void add_pending(int32_t row);
  std::string edited_copy_name(const std::string& folder, int32_t row) const;
  // Fills `temp` with the row's content; false after a message (result in `answer`).
  bool fill_temporary(int32_t row, const base::Str& code, const std::string& local,
                      const std::string& temp, bool edit, int32_t& answer);

  rt::Window& owner_;
  rt::DataWindow& list_;
  const base::Str& xlh_;
  std::vector<int32_t>& pending_;
  const Options options_;
};

// Writes `content` to `path` (replacing it) in pieces of 32,765 bytes, checking the open and
// every write. Answers whether all of it was written.
bool write_file_in_pieces(const std::string& path, const base::Blob& content);
// The same for a temporary copy, made anew and private (rt::FileOpenPrivate).
bool write_temporary_in_pieces(const std::string& path, const base::Blob& content);

// When `path` is one of the open database's files, says so in a box and answers true: such a
// file is never read in, copied or written.
bool refuse_database_file(const std::string& path);

// Reads the whole of `path` into `content` (emptied first) in pieces of 32,765 bytes, trying
// the open up to 251 times, one right after the other. Answers whether the file opened.
bool read_file_in_pieces(const std::string& path, base::Blob& content);

// What this machine's registry names for the external program `code`: `prog`, its start
// file ("path", or else the program the desktop associates with the program's standard
// suffix, in double quotes), and `temp`, its temporary file ("temp"), both without
// surrounding blanks. The program is looked for first; a missing one is reported under
// "注意！" and answered, and the other is not looked for.
enum class ProgramFiles { found, no_program, no_temporary };
ProgramFiles program_files(const base::Str& code, std::string& prog, std::string& temp);

// A path for a command line: as it is when it begins with a double quote, else in double
// quotes.
std::string quoted_path(const std::string& path);

}  // namespace docshare

// The save of a document's pages, as the document window and the archiving sheet both write
// it: a table of steps run in order on sqlca, each step answering the failure it met with
// the message it shows, and the commit that ends the table. Each window lists its own steps,
// the shared ones below among them, and says for each how a failure ends the save.
//
// Invariants: a failure's text is read before anything rolls back, so it names the refused
// statement; every failure rolls sqlca back; no step runs after one failed; nothing here
// resets a change flag.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/value.h"
#include "docshare/document/attachment_files.h"
#include "docshare/document/attributes_page.h"
#include "docshare/keywords/u_dw_gjc.h"
#include "runtime/data_window.h"
#include "runtime/window.h"

namespace docshare {

// How a failed step ends the save.
enum class SaveEnding {
  // The box, then the rollback; the window stays open for a correction.
  StayOpen,
  // The rollback, then the box, then the window closes.
  Close,
};

struct SaveFailure {
  std::string title;  // "" shows no box
  std::string text;
  SaveEnding ending = SaveEnding::StayOpen;
  // What the window's save answers.
  int32_t answer = -1;
};

// One step: nothing when it went through, else its failure.
using SaveStep = std::function<std::optional<SaveFailure>()>;

// Runs `steps` in order until one fails and ends that failure as it says (closing `window`
// for SaveEnding::Close). Answers the failure, nothing when every step went through.
std::optional<SaveFailure> run_save_steps(rt::Window& window, const std::vector<SaveStep>& steps);

// The attribute form's update: its typing accepted, the main content and `wjlb` put in.
SaveStep update_attributes(const AttributesPage& page, const base::Str& wjlb);
// The failure of a write of the attributes.
SaveFailure attributes_failure();
// The keyword values of document `xlh`, when the page shows any. `committed` runs when the
// keyword save committed what went before it.
SaveStep save_keywords(u_dw_gjc& keywords, const base::Str& xlh,
                       std::function<void()> committed = {});
// The attachment list's update.
SaveStep update_attachments(rt::DataWindow& list, SaveEnding ending);
// The pending contents' upload; a failure shows no box (the upload told why). Unreadable
// files go into `unreadable`.
SaveStep upload_attachments(AttachmentFiles& files, std::vector<int32_t>& unreadable,
                            SaveEnding ending);
// The reference list's update.
SaveStep update_references(rt::DataWindow& list);

// The end of the table: the attachments whose file could not be read are listed, then sqlca
// commits; a refused commit is shown. Whether it committed.
bool commit_save(const std::vector<int32_t>& unreadable);

}  // namespace docshare

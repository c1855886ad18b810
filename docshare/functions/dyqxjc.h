// The consult-right checks: may the log-in user consult (open for reading and copying) a
// document, or the documents of a classification. Both only read, on execsql; they show
// nothing, write nothing and neither commit nor roll back. Every negative answer refuses.
#pragma once

#include <cstdint>

#include "base/value.h"

// 0 may consult; -1 secrecy level above the post's; -2 outside the document's own scope;
// -3 outside the nearest classification scope on the document's path; -100 not archived.
// A statement that fails ends the check with the code of the step it belongs to (-100 the
// document read, -1 the user and post reads, -2 the document scope, -3 the classification
// scope), never with 0.
int16_t dyqxjc(const base::Str& xlhh);

// What a window shows for a document the user may not consult.
inline constexpr const char* kConsultRefused = "你没有调阅该文件的权限，也不能复制该文件";

// The classification part alone for the full code `wjlb`: 0 or -3 (also for a failed
// statement).
int16_t dyqxjc_wjfl(const base::Str& wjlb);

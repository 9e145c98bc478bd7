/*
 * Fills the tables of kinds, query messages and notes by expanding each .def list with a macro
 * that keeps the fields and drops the id. The enums of core/messages.h expand the same lists, so
 * an id indexes its own row.
 */
#include "core/messages.h"

#include <cinttypes>

namespace scrutext {

const Kind kKinds[kCounterCount] = {
#define SCRUTEXT_KIND(id, key, label) {key, label},
#include "core/kinds.def"
#undef SCRUTEXT_KIND
};

const Message kMessages[kMsgCount] = {
#define SCRUTEXT_QUERY(id, kind, form, rule, text) {kind, Form::form, rule, text},
#include "core/queries.def"
#undef SCRUTEXT_QUERY
};

const char kNotReportingDuplicates[] = " - not reporting duplicates";

const NoteText kNotes[kNoteCount] = {
#define SCRUTEXT_NOTE(id, level, rule, text) {rule, Level::level, text},
#include "core/notes.def"
#undef SCRUTEXT_NOTE
};

const char kCheckedLines[] = "Checked %" PRId64 " lines of %" PRId64 " (head+foot = %" PRId64 ")";
const char kTotalLabel[] = "TOTAL QUERIES";

}  // namespace scrutext

// The one entry into the checker: a front end checks a text, a file or a
// buffer in memory, with options, and hears what the check finds through a
// Listener (core/events.h), as ids and values; core/messagetext.h words
// them. The text report of scrutext is the listener TextReport, a part of
// its own (src/report/). Front ends include this header and nothing else
// of the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/events.h"
#include "core/headerfields.h"
#include "core/messages.h"
#include "core/messagetext.h"
#include "core/options.h"

namespace scrutext {

// Exit statuses. A stopped check (Options::stop) is no failure of the
// text: what it told is only not whole.
enum ExitStatus { EXIT_OK = 0, EXIT_FAIL = 1, EXIT_STOPPED = 2 };

// What is checked: the file of that name, or, when data is set, the size
// bytes there (the name then only names the text in the report).
struct Source {
  const char *name = "";
  const char *data = nullptr;
  size_t size = 0;

  static Source file(const char *path) { return {path, nullptr, 0}; }
  static Source memory(const char *label, std::string_view text) { return {label, text.data(), text.size()}; }
};

// Checks the text and tells listener what it finds. EXIT_OK after a
// complete check; EXIT_FAIL when the text cannot be opened or read or is
// refused as not text (a NoteEvent of level error has said why);
// EXIT_STOPPED when options.stop asked it to stop, with no summary.
int check(const Source &source, const Options &options, Listener &listener);

// The cores that this process may use, as its CPU affinity tells; at least 1.
int usable_cores();

}  // namespace scrutext

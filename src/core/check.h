// The one entry into the checker: a front end checks a text, a file or a
// buffer in memory, with options, and hears what the check finds through a
// Listener (core/events.h). The text report of scrutext is the listener
// TextReport. Front ends include this header and nothing else of the
// library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/events.h"
#include "core/headerfields.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/output.h"
#include "core/textreport.h"
#include "input/cp1252.h"
#include "input/utf8decode.h"

namespace scrutext {

// Exit statuses.
enum ExitStatus { EXIT_OK = 0, EXIT_FAIL = 1 };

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
// refused as not text (a NoteEvent of level error has said why).
int check(const Source &source, const Options &options, Listener &listener);

// The cores that this process may use, as its CPU affinity tells; at least 1.
int usable_cores();

}  // namespace scrutext

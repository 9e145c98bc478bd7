// What a check is asked to do: one named field for each thing a switch of
// the command line decides, the threads it may use, and a token by which
// another thread may stop it.
#pragma once

#include <atomic>
#include <cstdint>

namespace scrutext {

// Set from another thread to stop a check that is running; the check looks
// at it every block of lines and then ends with EXIT_STOPPED.
class StopToken {
 public:
  void request_stop() { stopped_.store(true, std::memory_order_relaxed); }
  bool stop_requested() const { return stopped_.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool> stopped_{false};
};

// Whether this build may start threads, as the build chose: one without
// them (the WebAssembly build) checks on the caller's thread alone.
#if !defined(SCRUTEXT_THREADS)
#define SCRUTEXT_THREADS 1
#endif
inline constexpr bool kThreads = SCRUTEXT_THREADS != 0;

struct Options {
  // What is checked.
  bool single_quotes = false;  // the balance of single quotes in each paragraph
  bool typos = true;           // capitals inside words, the typo list, letter patterns, words without vowels
  bool extras = true;          // asterisks, a lone 0 or 1, a hyphen at the end of a line
  bool line_ends = true;       // irregular line ends (CR LF expected)
  // A paragraph's quote mismatch is reported even when the next paragraph
  // opens with a quote.
  bool strict_quotes = false;
  bool verbose = false;        // nothing switched off for the text; a queried word every time

  // What the text report writes; the check itself ignores them.
  bool echo = true;            // each queried line before its query
  bool overview = false;       // only the table of counts
  bool header_fields = false;  // the fields of the skipped header and footer
  bool open_error_on_out = false;  // "cannot open" on the report, not the error stream

  // The first pass reads a large file in up to parts parts at once, each
  // at least min_part bytes; the checking pass has helpers walk the words
  // ahead of it.
  int parts = 1;
  int64_t min_part = int64_t{1} << 20;
  int helpers = 0;

  // When set and stopped, the check ends early (EXIT_STOPPED).
  const StopToken *stop = nullptr;

  // The usual threads on a machine of cores cores: a part of the first
  // pass for each, and two helpers where there are three or more, one on two.
  void use_cores(int cores) {
    if (!kThreads) cores = 1;
    parts = cores;
    helpers = cores > 2 ? 2 : cores - 1;
  }
};

}  // namespace scrutext

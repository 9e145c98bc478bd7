// gentext: writes a made-up e-text of a given kind and size to standard
// output, the same bytes for the same arguments on every machine.
//
//   gentext KIND MEGABYTES [SEED]
//
//   clean     a text with the shape of a printed book, wrapped at 72
//             columns, with the library's header and footer: a vocabulary
//             of 40,000 made-up words on a Zipf curve, names, dialogue,
//             dashes, asides and footnotes, and the few hundred queries per
//             megabyte of a real book (scanning errors, abbreviations,
//             numbered items, marks against their words and the like)
//   messy     a novel-like text of a small vocabulary with a fault in about
//             every third line, of every kind the checker queries
//   longlines paragraphs left unwrapped, a few of them hundreds of
//             kilobytes long
//   nonascii  a text whose vowels are often accented Windows-1252 letters,
//             many bytes above 127 but not so many that the text is refused
//   utf8      the clean text as a modern UTF-8 release: a byte order mark,
//             curly quotes, em dashes, some ellipses, a few accented names
//             and loanwords
//   utf8render
//             the 8-bit rendering of the utf8 text, which is what the
//             checker reads a UTF-8 text as: the same lines, Latin-1 letters
//             as their bytes, the marks as ASCII, no byte order mark
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "faults.h"
#include "prose.h"
#include "render.h"
#include "typeset.h"

namespace {

using bench::Line;

const char kTitle[] = "THE LAMPS OF ORME";

const char *const kHeader[] = {
  "The Project Librantis EBook of The Lamps of Orme, by Hester Vane",
  "",
  "This eBook is for the use of anyone anywhere at no cost and with",
  "almost no restrictions whatsoever.  You may copy it, give it away or",
  "re-use it under the terms of the Project Librantis License included",
  "with this eBook.",
  "",
  "Title: The Lamps of Orme",
  "",
  "Author: Hester Vane",
  "",
  "Release Date: December 31, 2026 [EBook #90210]",
  "",
  "Edition: 1",
  "",
  "Language: English",
  "",
};

const char *const kLicence[] = {
  "Updated editions will replace the previous one, and the old editions will",
  "be renamed.  Creating the works from public domain print editions means",
  "that no one owns a copyright in these works, so the Foundation and you",
  "can copy and distribute them without permission and without paying",
  "royalties.  Special rules, set forth in the General Terms of Use part of",
  "this license, apply to copying and distributing electronic works to",
  "protect the concept and trademark.  You may use this eBook for nearly any",
  "purpose such as creation of derivative works, reports, performances and",
  "research.  They may be modified and printed and given away.",
  "",
};

// How the paragraphs are set and the file is written.
enum class Form {
  plain,     // as the prose comes
  utf8,      // typeset in UTF-8, after a byte order mark
  rendered,  // typeset, then written as its 8-bit rendering
};

struct Kind {
  const char *name;
  bench::ProseStyle style;
  bool wrapped;
  unsigned faults_per_mille;
  unsigned giant_per_mille;  // paragraphs that run on for hundreds of kilobytes
  Form form;
};

const Kind kKinds[] = {
  {"clean", {true, 2, 8, 0, true}, true, 0, 0, Form::plain},
  {"messy", {true, 2, 8, 0}, true, 350, 0, Form::plain},
  {"longlines", {true, 3, 40, 0}, false, 0, 1, Form::plain},
  {"nonascii", {true, 2, 8, 700}, true, 0, 0, Form::plain},
  {"utf8", {true, 2, 8, 0, true}, true, 0, 0, Form::utf8},
  {"utf8render", {true, 2, 8, 0, true}, true, 0, 0, Form::rendered},
};

const char kByteOrderMark[] = "\xef\xbb\xbf";

// Counts the bytes of the lines as given even when it writes their
// rendering, so that a text and its rendering end at the same line.
class Writer {
 public:
  explicit Writer(bool rendered = false) : rendered_(rendered) {}
  void line(const std::string &text, const char *end = "\r\n") {
    buf_ += rendered_ ? bench::render(text) : text;
    buf_ += end;
    written_ += text.size() + strlen(end);
    if (buf_.size() > (1u << 20)) flush();
  }
  void flush() {
    fwrite(buf_.data(), 1, buf_.size(), stdout);
    buf_.clear();
  }
  size_t written() const { return written_; }
  // Bytes that are not counted, such as a byte order mark.
  void uncounted(const char *bytes) { buf_ += bytes; }

 private:
  bool rendered_;
  std::string buf_;
  size_t written_ = 0;
};

void write_header(Writer &w) {
  for (const char *l : kHeader) w.line(l);
  w.line(std::string("*** START OF THIS PROJECT LIBRANTIS EBOOK ") + kTitle + " ***");
  w.line("");
  w.line("");
}

void write_footer(Writer &w) {
  w.line("");
  w.line(std::string("*** END OF THIS PROJECT LIBRANTIS EBOOK ") + kTitle + " ***");
  w.line("");
  for (int section = 1; section <= 20; section++) {
    w.line("Section " + std::to_string(section) + ".");
    w.line("");
    for (const char *l : kLicence) w.line(l);
  }
}

size_t footer_size() {
  Writer probe;
  write_footer(probe);
  return probe.written();
}

std::vector<Line> paragraph_lines(const Kind &kind, bench::Prose &prose, bench::Typesetter &typesetter) {
  std::string text = prose.paragraph();
  if (kind.giant_per_mille > 0 && prose.random().chance(kind.giant_per_mille)) {
    const size_t goal = 100000 + prose.random().below(200000);
    while (text.size() < goal) {
      text += ' ';
      text += prose.paragraph();
    }
  }
  std::vector<Line> lines;
  if (kind.form != Form::plain) {
    for (std::string &l : bench::wrap_rendered(typesetter.set(text), 72)) lines.push_back({l});
  } else if (kind.wrapped) {
    for (std::string &l : bench::wrap(text, 72)) lines.push_back({l});
  } else {
    lines.push_back({text});
  }
  if (kind.faults_per_mille > 0) bench::add_faults(lines, prose.random(), kind.faults_per_mille);
  return lines;
}

void write_text(const Kind &kind, size_t bytes, uint64_t seed) {
  bench::Prose prose(seed, kind.style);
  bench::Typesetter typesetter(seed);
  Writer w(kind.form == Form::rendered);
  if (kind.form == Form::utf8) w.uncounted(kByteOrderMark);
  write_header(w);
  const size_t body_end = bytes > footer_size() ? bytes - footer_size() : 0;
  int chapter = 0;
  while (w.written() < body_end) {
    // Long books are volumes bound together: the chapters count again from I.
    w.line(prose.chapter_heading(chapter++ % 40 + 1));
    w.line("");
    w.line(prose.chapter_title());
    w.line("");
    for (size_t n = 30 + prose.random().below(50); n > 0 && w.written() < body_end; n--) {
      for (const Line &l : paragraph_lines(kind, prose, typesetter)) w.line(l.text, l.end);
      w.line("");
    }
    w.line("");
  }
  write_footer(w);
  w.flush();
}

int usage() {
  fputs("Usage: gentext clean|messy|longlines|nonascii|utf8|utf8render MEGABYTES [SEED]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3 || argc > 4) return usage();
  const double megabytes = atof(argv[2]);
  if (megabytes <= 0) return usage();
  const uint64_t seed = argc == 4 ? strtoull(argv[3], nullptr, 10) : 1;
  for (const Kind &kind : kKinds) {
    if (strcmp(kind.name, argv[1]) == 0) {
      write_text(kind, static_cast<size_t>(megabytes * 1e6), seed);
      return ferror(stdout) ? 1 : 0;
    }
  }
  return usage();
}

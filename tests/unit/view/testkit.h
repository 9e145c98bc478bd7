// For the tests: a run of scrutext's text report and of the page on the
// same file, and the reports' JSON read back.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "view/book.h"
#include "view/check.h"
#include "support/checkrun.h"
#include "core/check.h"
#include "core/encodings.h"
#include "view/escape.h"
#include "view/page.h"

namespace scrutext::view::testkit {

// The options of a command line "scrutext SWITCHES... file".
inline Options options_for(const std::vector<const char *> &switches) {
  std::string line;
  for (const char *s : switches) line += std::string(s) + " ";
  return checkrun::options_for(line);
}

using checkrun::Report;

// scrutext's report of path, as its main writes it.
inline Report text_report(const std::string &path, const std::vector<const char *> &switches) {
  return checkrun::report_of(Source::file(path.c_str()), options_for(switches));
}

// The book that scrutext-view gathers from path.
inline Book gather(const std::string &path, const std::vector<const char *> &switches) {
  Checked c = check_file(options_for(switches), path.c_str());
  EXPECT_TRUE(c.ok) << path;
  return std::move(c.book);
}

inline std::string page_of(const Book &book) {
  Output out;
  write_page(out, book);
  out.flush();
  return out.text();
}

// UTF-8 text as the page shows it: each byte that is no valid UTF-8 as U+FFFD.
inline std::string shown_utf8(const std::string &s) {
  std::string out;
  const auto *p = reinterpret_cast<const unsigned char *>(s.data());
  for (size_t k = 0; k < s.size();) {
    U8Char c = decode_utf8(p + k, s.size() - k);
    if (c.valid) out.append(s, k, c.len);
    else out += "\xEF\xBF\xBD";
    k += c.len;
  }
  return out;
}

// Whether s is valid UTF-8 throughout.
inline bool valid_utf8(const std::string &s) {
  Utf8Check check;
  check.feed(reinterpret_cast<const unsigned char *>(s.data()), s.size());
  return check.valid();
}

// One object of the embedded data, its message turned back into the book's
// bytes (UTF-8 in a UTF-8 book).
struct Record {
  int64_t line = 0;
  std::optional<int64_t> column;
  std::string kind, message;
  std::string rule, fingerprint, baseline;  // baseline: "new", "unchanged", or empty without one
  int msg = -1;
  std::string character, by;  // what a Non-ASCII query names; the fingerprint of a mark found by its word
  std::string word;           // a remembered word's
};

inline const char kDataOpen[] = "<script type=\"application/json\" id=\"scrutext-queries\">";

// The text of the data element.
inline std::string data_of(const std::string &page) {
  size_t at = page.find(kDataOpen);
  if (at == std::string::npos) return {};
  at += sizeof kDataOpen - 1;
  return page.substr(at, page.find("</script>", at) - at);
}

// The query lines of a text report: "    Line N[ column C| position C] - TEXT".
inline std::vector<Record> report_queries(const std::string &report) {
  std::vector<Record> out;
  std::istringstream in(report);
  std::string l;
  while (std::getline(in, l)) {
    if (l.rfind("    Line ", 0) != 0) continue;
    Record rec;
    size_t k = 9, used = 0;
    rec.line = std::stoll(l.substr(k), &used);
    k += used;
    for (const char *form : {" column ", " position "}) {
      std::string f = form;
      if (l.compare(k, f.size(), f) == 0) {
        rec.column = std::stoll(l.substr(k + f.size()), &used);
        k += f.size() + used;
      }
    }
    EXPECT_EQ(l.compare(k, 3, " - "), 0) << l;
    rec.message = l.substr(k + 3);
    out.push_back(rec);
  }
  return out;
}

// A report's JSON text, parsed; a failure of the test if it is no JSON, or
// not all ASCII as the reports are written.
inline nlohmann::json parse_json(const std::string &text) {
  for (size_t k = 0; k < text.size(); k++) {
    if (static_cast<unsigned char>(text[k]) >= 0x80) {
      ADD_FAILURE() << "a byte above 127 at " << k << ": the reports are written in ASCII";
      break;
    }
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error &e) {
    ADD_FAILURE() << e.what();
    return {};
  }
}

// The book's bytes of a string of a report: its UTF-8 in a UTF-8 book, else
// each character's Windows-1252 byte.
inline std::string book_bytes(const std::string &s, bool utf8) {
  if (utf8) return s;
  std::string out;
  const auto *p = reinterpret_cast<const unsigned char *>(s.data());
  for (size_t k = 0; k < s.size();) {
    U8Char c = decode_utf8(p + k, s.size() - k);
    k += c.len;
    int byte = -1;
    for (int b = 0; b < 256 && byte < 0; b++)
      if (cp1252_char(static_cast<unsigned char>(b)) == c.cp) byte = b;
    EXPECT_GE(byte, 0) << "no byte for U+" << std::hex << c.cp;
    out += static_cast<char>(byte);
  }
  return out;
}

// The page's data: an array of flat objects of these members.
inline std::vector<Record> records_of(const std::string &page, bool utf8 = false) {
  std::vector<Record> out;
  for (const nlohmann::json &obj : parse_json(data_of(page))) {
    Record rec;
    for (const auto &[key, v] : obj.items()) {
      if (key == "line") rec.line = v.get<int64_t>();
      else if (key == "column") rec.column = v.is_null() ? std::nullopt : std::optional(v.get<int64_t>());
      else if (key == "kind") rec.kind = v.get<std::string>();
      else if (key == "message") rec.message = book_bytes(v.get<std::string>(), utf8);
      else if (key == "rule") rec.rule = v.get<std::string>();
      else if (key == "fingerprint") rec.fingerprint = v.get<std::string>();
      else if (key == "baseline") rec.baseline = v.get<std::string>();
      else if (key == "msg") rec.msg = v.get<int>();
      else if (key == "char") rec.character = book_bytes(v.get<std::string>(), utf8);
      else if (key == "by") rec.by = v.get<std::string>();
      else if (key == "word") rec.word = book_bytes(v.get<std::string>(), utf8);
      else ADD_FAILURE() << "unknown key " << key;
    }
    out.push_back(rec);
  }
  return out;
}

}  // namespace scrutext::view::testkit

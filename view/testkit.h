// For the tests: a run of scrutext's text report and of the page on the
// same file, and a reader of the page's embedded query data.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "book.h"
#include "core/check.h"
#include "cp1252.h"
#include "escape.h"
#include "page.h"

namespace scrutext::view::testkit {

// The switch table of a command line "scrutext SWITCHES... file".
inline void set_switches(Run &r, const std::vector<const char *> &switches) {
  std::vector<const char *> argv = {"scrutext"};
  argv.insert(argv.end(), switches.begin(), switches.end());
  argv.push_back("file");
  parse_switches(r.pswit, static_cast<int>(argv.size()), argv.data());
  adjust_switches(r.pswit);
}

struct Report {
  int status;
  std::string out;
  std::unique_ptr<Run> run;
};

// scrutext's report of path, as its main writes it (without the summary).
inline Report text_report(const std::string &path, const std::vector<const char *> &switches) {
  Report rep{0, {}, std::make_unique<Run>()};
  Output out, err;
  rep.run->out = &out;
  rep.run->err = &err;
  set_switches(*rep.run, switches);
  rep.status = procfile(*rep.run, path.c_str());
  out.flush();
  rep.out = out.text();
  return rep;
}

// The book that scrutext-view gathers from path.
inline Book gather(const std::string &path, const std::vector<const char *> &switches) {
  auto r = std::make_unique<Run>();
  Output report, err;
  r->out = &report;
  r->err = &err;
  set_switches(*r, switches);
  Collector collect(report);
  r->listener = &collect;
  EXPECT_EQ(procfile(*r, path.c_str()), EXIT_OK);
  return collect.finish(*r, path.c_str());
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
};

inline const char kDataOpen[] = "<script type=\"application/json\" id=\"scrutext-queries\">";

// The text of the data element.
inline std::string data_of(const std::string &page) {
  size_t at = page.find(kDataOpen);
  if (at == std::string::npos) return {};
  at += sizeof kDataOpen - 1;
  return page.substr(at, page.find("</script>", at) - at);
}

// A reader of just the JSON the page writes: an array of flat objects whose
// values are integers, null or strings.
class DataReader {
 public:
  DataReader(std::string s, bool utf8) : s_(std::move(s)), utf8_(utf8) {}

  std::vector<Record> records() {
    std::vector<Record> out;
    expect('[');
    if (peek() == ']') return out;
    do out.push_back(object());
    while (take(','));
    expect(']');
    return out;
  }

 private:
  Record object() {
    Record rec;
    expect('{');
    do {
      std::string key = string_value();
      expect(':');
      if (key == "line") rec.line = number();
      else if (key == "column") rec.column = take_null() ? std::nullopt : std::optional<int64_t>(number());
      else if (key == "kind") rec.kind = string_value();
      else if (key == "message") rec.message = string_value();
      else ADD_FAILURE() << "unknown key " << key;
    } while (take(','));
    expect('}');
    return rec;
  }
  char peek() {
    while (k_ < s_.size() && (s_[k_] == ' ' || s_[k_] == '\n')) k_++;
    return k_ < s_.size() ? s_[k_] : '\0';
  }
  bool take(char c) {
    if (peek() != c) return false;
    k_++;
    return true;
  }
  void expect(char c) {
    if (!take(c)) ADD_FAILURE() << "expected " << c << " at " << k_;
  }
  bool take_null() {
    if (peek() != 'n' || s_.compare(k_, 4, "null") != 0) return false;
    k_ += 4;
    return true;
  }
  int64_t number() {
    peek();
    size_t used = 0;
    int64_t v = std::stoll(s_.substr(k_, 24), &used);
    k_ += used;
    return v;
  }
  // The string's characters as the book's bytes (Windows-1252, or UTF-8).
  std::string string_value() {
    std::string out;
    expect('"');
    while (k_ < s_.size() && s_[k_] != '"') {
      char c = s_[k_++];
      if (c != '\\') {
        out += c;
        continue;
      }
      c = s_[k_++];
      if (c != 'u') {
        out += c;
        continue;
      }
      uint32_t ch = hex4();
      if (!utf8_) {
        out += byte_of(ch);
        continue;
      }
      if (ch >= 0xD800 && ch <= 0xDBFF) ch = low_surrogate(ch);
      append_utf8(out, ch);
    }
    expect('"');
    return out;
  }
  uint32_t hex4() {
    uint32_t ch = static_cast<uint32_t>(std::stoul(s_.substr(k_, 4), nullptr, 16));
    k_ += 4;
    return ch;
  }
  // The character of a surrogate pair whose high half was just read: reads the low half.
  uint32_t low_surrogate(uint32_t high) {
    if (s_.compare(k_, 2, "\\u") != 0) {
      ADD_FAILURE() << "a lone surrogate at " << k_;
      return 0xFFFD;
    }
    k_ += 2;
    return 0x10000 + ((high - 0xD800) << 10) + (hex4() - 0xDC00);
  }
  static char byte_of(uint32_t ch) {
    for (int b = 0; b < 256; b++)
      if (cp1252_char(static_cast<unsigned char>(b)) == ch) return static_cast<char>(b);
    ADD_FAILURE() << "no byte for U+" << std::hex << ch;
    return '?';
  }

  std::string s_;
  bool utf8_;
  size_t k_ = 0;
};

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

inline std::vector<Record> records_of(const std::string &page, bool utf8 = false) {
  return DataReader(data_of(page), utf8).records();
}

}  // namespace scrutext::view::testkit

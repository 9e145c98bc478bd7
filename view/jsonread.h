// For the tests: a small reader of JSON values, strict enough to catch a
// report that is no JSON at all.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "escape.h"

namespace scrutext::view::testkit {

// One value of any type. The type says which of the other fields counts; the rest keep their
// defaults, and a fresh Json is null.
struct Json {
  enum Type { null, boolean, number, string, array, object } type = null;
  bool b = false;
  int64_t n = 0;
  std::u32string s;                              // a string's characters
  std::vector<Json> items;                       // an array's
  std::vector<std::pair<std::string, Json>> members;  // an object's, in order; keys as UTF-8

  // A missing key gives a shared null value instead of a failure, so lookups can be chained: that
  // null has no members, and looking into it gives the same null again. With a duplicated key the
  // first member wins.
  const Json &operator[](const std::string &key) const {
    static const Json kMissing;
    for (const auto &[k, v] : members)
      if (k == key) return v;
    return kMissing;
  }
  bool has(const std::string &key) const {
    for (const auto &m : members)
      if (m.first == key) return true;
    return false;
  }
  std::string utf8() const {
    std::string out;
    for (char32_t c : s) append_utf8(out, static_cast<uint32_t>(c));
    return out;
  }
};

// Reads by recursive descent: value() calls itself for the items of arrays and objects, and k_ is
// the place reached in the text. A syntax error is recorded as a test failure and reading goes on.
// The text is only viewed, so it must outlive the reader.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : t_(text) {}

  // The one value of the text; a failure of the test if anything else is there.
  Json whole() {
    Json v = value();
    skip();
    if (k_ != t_.size()) ADD_FAILURE() << "text after the value at " << k_;
    return v;
  }

 private:
  void skip() {
    while (k_ < t_.size() && (t_[k_] == ' ' || t_[k_] == '\n' || t_[k_] == '\r' || t_[k_] == '\t')) k_++;
  }
  bool take(char c) {
    skip();
    if (k_ < t_.size() && t_[k_] == c) {
      k_++;
      return true;
    }
    return false;
  }
  // Going to the end after a mismatch stops the loops of the callers, since take() then finds no
  // further comma. One error may so bring several failures.
  void expect(char c) {
    if (!take(c)) {
      ADD_FAILURE() << "expected " << c << " at " << k_;
      k_ = t_.size();
    }
  }
  bool word(const char *w) {
    std::string_view sv(w);
    if (t_.substr(k_, sv.size()) != sv) return false;
    k_ += sv.size();
    return true;
  }
  Json value() {
    skip();
    Json v;
    if (k_ >= t_.size()) {
      ADD_FAILURE() << "no value at the end";
    } else if (t_[k_] == '{') {
      v.type = Json::object;
      k_++;
      // The empty object is taken first because the loop reads at least one member; a comma before
      // the closing brace therefore fails, as a key must follow it.
      if (!take('}')) {
        do {
          skip();
          std::string key = string_value().utf8();
          expect(':');
          v.members.emplace_back(key, value());
        } while (take(','));
        expect('}');
      }
    } else if (t_[k_] == '[') {
      v.type = Json::array;
      k_++;
      if (!take(']')) {
        do v.items.push_back(value());
        while (take(','));
        expect(']');
      }
    } else if (t_[k_] == '"') {
      v = string_value();
    } else if (word("true") || word("false")) {
      v.type = Json::boolean;
      // word() has moved k_ past the literal, so the last two letters tell which it was: "ue" for
      // true, "se" for false.
      v.b = t_[k_ - 1] == 'e' && t_[k_ - 2] == 'u';
    } else if (word("null")) {
      v.type = Json::null;
    } else {
      v.type = Json::number;
      size_t used = 0;
      // Integers only: 1.5 gives 1 and leaves ".5", which the caller reports as unexpected text.
      // Where no number stands at all, stoll throws. An int64_t takes at most 20 characters with
      // its sign, so 24 are enough.
      v.n = std::stoll(std::string(t_.substr(k_, 24)), &used);
      k_ += used;
    }
    return v;
  }
  Json string_value() {
    Json v;
    v.type = Json::string;
    expect('"');
    while (k_ < t_.size() && t_[k_] != '"') {
      auto c = static_cast<unsigned char>(t_[k_++]);
      if (c < 0x20) ADD_FAILURE() << "a raw control character in a string at " << k_;
      if (c >= 0x80) ADD_FAILURE() << "a byte above 127 at " << k_ << ": the reports are written in ASCII";
      if (c != '\\') {
        v.s += static_cast<char32_t>(c);
        continue;
      }
      char e = t_[k_++];
      // The two strings run in parallel: n is at index 5 of kFrom, and index 5 of kTo is the line
      // feed.
      static const std::string kFrom = "\"\\/bfnrt", kTo = "\"\\/\b\f\n\r\t";
      if (e != 'u') {
        if (kFrom.find(e) == std::string::npos) ADD_FAILURE() << "a bad escape at " << k_;
        else v.s += static_cast<char32_t>(kTo[kFrom.find(e)]);
        continue;
      }
      uint32_t ch = hex4();
      if (ch >= 0xD800 && ch <= 0xDBFF && t_.substr(k_, 2) == "\\u") {
        k_ += 2;
        ch = 0x10000 + ((ch - 0xD800) << 10) + (hex4() - 0xDC00);
      } else if (ch >= 0xD800 && ch <= 0xDFFF) {
        ADD_FAILURE() << "a lone surrogate at " << k_;
      }
      v.s += static_cast<char32_t>(ch);
    }
    expect('"');
    return v;
  }
  uint32_t hex4() {
    uint32_t ch = static_cast<uint32_t>(std::stoul(std::string(t_.substr(k_, 4)), nullptr, 16));
    k_ += 4;
    return ch;
  }

  std::string_view t_;
  size_t k_ = 0;
};

inline Json parse_json(std::string_view text) { return JsonReader(text).whole(); }

}  // namespace scrutext::view::testkit

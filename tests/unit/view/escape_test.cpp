#include "view/escape.h"

#include <gtest/gtest.h>

#include <string>

#include "testkit.h"

namespace scrutext::view {
namespace {

const std::string kClose = "</span>";

// A character shown by a stand-in c, titled what it is.
std::string titled(const std::string &title, const std::string &c) {
  return "<span class=\"x\" title=\"" + title + "\">" + c + kClose;
}

// A byte shown by a stand-in character c.
std::string stand_in(int b, const std::string &c) {
  static const char kHex[] = "0123456789ABCDEF";
  return titled(std::string("0x") + kHex[b / 16] + kHex[b % 16], c);
}

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Windows-1252 from 128 to 159, in UTF-8; empty where the code page has no character.
const char *const kHighRow[32] = {
  "\xE2\x82\xAC", "",             "\xE2\x80\x9A", "\xC6\x92",     "\xE2\x80\x9E", "\xE2\x80\xA6", "\xE2\x80\xA0", "\xE2\x80\xA1",
  "\xCB\x86",     "\xE2\x80\xB0", "\xC5\xA0",     "\xE2\x80\xB9", "\xC5\x92",     "",             "\xC5\xBD",     "",
  "",             "\xE2\x80\x98", "\xE2\x80\x99", "\xE2\x80\x9C", "\xE2\x80\x9D", "\xE2\x80\xA2", "\xE2\x80\x93", "\xE2\x80\x94",
  "\xCB\x9C",     "\xE2\x84\xA2", "\xC5\xA1",     "\xE2\x80\xBA", "\xC5\x93",     "",             "\xC5\xBE",     "\xC5\xB8",
};

// What byte b must look like on the page, worked out from the rules.
std::string expected_html(int b) {
  switch (b) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: break;
  }
  if (b < 32) return stand_in(b, std::string("\xE2\x90") + static_cast<char>(0x80 + b));  // U+2400 + b
  if (b < 127) return std::string(1, static_cast<char>(b));
  if (b == 127) return stand_in(b, "\xE2\x90\xA1");                                       // U+2421
  if (b < 160) {
    std::string c = kHighRow[b - 128];
    return c.empty() ? stand_in(b, "\xEF\xBF\xBD") : c;                                   // U+FFFD
  }
  if (b == 0xAD) return stand_in(b, "\xE2\x80\x90");                                      // shown as U+2010
  if (b < 0xC0) return std::string("\xC2") + static_cast<char>(b);                 // Latin-1 row
  return std::string("\xC3") + static_cast<char>(b - 0x40);
}

TEST(Escape, EveryByteHasItsOwnVisibleCharacter) {
  for (int b = 0; b < 256; b++) {
    SCOPED_TRACE(b);
    EXPECT_EQ(html_byte(static_cast<unsigned char>(b)), expected_html(b));
    std::string one;
    char c = static_cast<char>(b);
    append_html(one, &c, 1);
    EXPECT_EQ(one, expected_html(b));
  }
}

TEST(Escape, MarkupInTheBookStaysText) {
  struct Case {
    const char *book, *html;
  } cases[] = {
    {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
    {"</pre>", "&lt;/pre&gt;"},
    {"&amp;", "&amp;amp;"},
    {"say \"hi\" isn't", "say &quot;hi&quot; isn&#39;t"},
    {"<img src=x onerror=alert(2)>", "&lt;img src=x onerror=alert(2)&gt;"},
    {"<!-- x -->", "&lt;!-- x --&gt;"},
  };
  for (const Case &c : cases) {
    std::string out;
    append_html(out, c.book);
    EXPECT_EQ(out, c.html);
  }
}

TEST(Escape, NulBytesInsideALineAreShown) {
  std::string out;
  append_html(out, std::string_view("a\0b", 3));
  std::string want = "a";
  want += stand_in(0, "\xE2\x90\x80");
  want += "b";
  EXPECT_EQ(out, want);
}

TEST(Escape, FileNamesKeepTheirUtf8) {
  struct Case {
    const char *name, *html;
  } cases[] = {
    {"Faust_\xC3\xBC.txt", "Faust_\xC3\xBC.txt"},            // well-formed: kept
    {"caf\xE9.txt", "caf\xC3\xA9.txt"},                       // a lone Latin-1 byte: read as the code page
    {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                         // an overlong form is not UTF-8
    {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},         // nor is a surrogate
    {"a<b>.txt", "a&lt;b&gt;.txt"},
  };
  for (const Case &c : cases) {
    std::string out;
    append_html_name(out, c.name);
    EXPECT_EQ(out, c.html) << c.name;
  }
}

TEST(Escape, Utf8CharactersStandForThemselves) {
  struct Case {
    const char *book, *html;
  } cases[] = {
    // curly quotes, an em dash, accented letters, an apostrophe
    {"\xE2\x80\x9CZo\xC3\xAB\xE2\x80\x99s caf\xC3\xA9\xE2\x80\x94na\xC3\xAFve\xE2\x80\x9D",
     "\xE2\x80\x9CZo\xC3\xAB\xE2\x80\x99s caf\xC3\xA9\xE2\x80\x94na\xC3\xAFve\xE2\x80\x9D"},
    {"\xC3\x80 \xC5\x92 \xE2\x86\x92 \xF0\x9D\x84\x9E", "\xC3\x80 \xC5\x92 \xE2\x86\x92 \xF0\x9D\x84\x9E"},  // \u00c0 \u0152, an arrow, a clef
    {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},              // U+FFFD written in the book is itself
    {"<\xC3\xA9>&\"'", "&lt;\xC3\xA9&gt;&amp;&quot;&#39;"},
  };
  for (const Case &c : cases) {
    std::string out;
    append_html_utf8(out, c.book);
    EXPECT_EQ(out, c.html) << c.book;
  }
}

// A byte that is no valid UTF-8.
std::string bad(int b) { return stand_in(b, kReplacement); }

TEST(Escape, Utf8StandInsForBadBytesAndUnseenCharacters) {
  struct Case {
    std::string book, html;
  } cases[] = {
    {"caf\xE9", std::string("caf") + bad(0xE9)},                 // a Latin-1 byte
    {"\xE2\x80" "a", bad(0xE2) + bad(0x80) + "a"},                 // cut short: byte by byte
    {"\xC0\xAF", bad(0xC0) + bad(0xAF)},                           // an overlong form
    {"\xED\xA0\x80", bad(0xED) + bad(0xA0) + bad(0x80)},             // a surrogate
    {"\xF4\x90\x80\x80", bad(0xF4) + bad(0x90) + bad(0x80) + bad(0x80)},  // past U+10FFFF
    {"a\tb", std::string("a") + stand_in(9, "\xE2\x90\x89") + "b"},  // controls as in an 8-bit book
    {"\xC2\xAD", titled("U+00AD", "\xE2\x80\x90")},                 // the soft hyphen as U+2010
    {"\xC2\x85", titled("U+0085", kReplacement)},                   // a C1 control
    {"\xE2\x80\x8B", titled("U+200B", kReplacement)},               // a zero-width space
    {"\xE2\x80\xAE", titled("U+202E", kReplacement)},               // right-to-left override
    {"\xE2\x80\xA8", titled("U+2028", kReplacement)},               // the line separator
    {"\xEF\xBB\xBF", titled("U+FEFF", kReplacement)},               // a byte order mark inside the text
  };
  for (const Case &c : cases) {
    std::string out;
    append_html_utf8(out, c.book);
    EXPECT_EQ(out, c.html) << c.book;
  }
}

// Whatever the bytes, the page is UTF-8: every pair of bytes, before a
// continuation byte and before the end.
TEST(Escape, Utf8OutputIsAlwaysValid) {
  for (int b1 = 0; b1 < 256; b1++) {
    for (int b2 = 0; b2 < 256; b2++) {
      std::string in = {static_cast<char>(b1), static_cast<char>(b2), '\x80'};
      for (size_t n : {size_t{3}, size_t{2}}) {
        std::string html, json;
        append_html_utf8(html, in.data(), n);
        append_json_string_utf8(json, in.data(), n);
        ASSERT_TRUE(testkit::valid_utf8(html)) << b1 << " " << b2;
        for (char o : json) ASSERT_TRUE(o >= 0x20 && o < 0x7F && o != '<' && o != '>' && o != '&') << b1 << " " << b2;
      }
    }
  }
}

TEST(Escape, Utf8CharactersCountAsTheCheckerCountsThem) {
  struct Case {
    const char *text;
    size_t chars, first;  // characters, bytes of the first
  } cases[] = {
    {"abc", 3, 1},
    {"Zo\xC3\xAB", 3, 1},
    {"\xE2\x80\x94-", 2, 3},
    {"\xF0\x9D\x84\x9E", 1, 4},
    {"\xE9t\xE9", 3, 1},      // bytes that begin no sequence are one each
    {"\xE2\x80" "a", 3, 1},   // and so are the bytes of a sequence cut short
    {"\xC3", 1, 1},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(utf8_chars(c.text), c.chars) << c.text;
    EXPECT_EQ(utf8_char_length(c.text, std::string_view(c.text).size()), c.first) << c.text;
  }
  EXPECT_EQ(utf8_chars(""), 0u);
}

TEST(Escape, JsonIsAsciiAndCannotCloseItsScript) {
  struct Case {
    std::string bytes;
    const char *json;
  } cases[] = {
    {"Query word teh", "\"Query word teh\""},
    {"HTML Tag? </script> ", "\"HTML Tag? \\u003c/script\\u003e \""},
    {"<!--", "\"\\u003c!--\""},
    {"&amp;", "\"\\u0026amp;\""},
    {"a \"b\" \\ c", "\"a \\\"b\\\" \\\\ c\""},
    {std::string("\0\t\x1f\x7f", 4), "\"\\u0000\\u0009\\u001f\\u007f\""},
    {"\x93\x94\x80\xE9\x81\xFF", "\"\\u201c\\u201d\\u20ac\\u00e9\\u0081\\u00ff\""},
  };
  for (const Case &c : cases) {
    std::string out;
    append_json_string(out, c.bytes.data(), c.bytes.size());
    EXPECT_EQ(out, c.json);
  }
}

TEST(Escape, JsonOfUtf8) {
  struct Case {
    const char *text, *json;
  } cases[] = {
    {"Query digit in r\xC3\xA9sum\xC3\xA9s2", "\"Query digit in r\\u00e9sum\\u00e9s2\""},
    {"\xE2\x80\x9Cno\xE2\x80\x94\xE2\x80\x9D", "\"\\u201cno\\u2014\\u201d\""},
    {"HTML Tag? <b\xF0\x9D\x84\x9E> ", "\"HTML Tag? \\u003cb\\ud834\\udd1e\\u003e \""},  // a surrogate pair
    {"HTML Tag? <i\xE9> ", "\"HTML Tag? \\u003ci\\ufffd\\u003e \""},                      // no UTF-8: U+FFFD
    {"a \"b\" \\ \x7F", "\"a \\\"b\\\" \\\\ \\u007f\""},
  };
  for (const Case &c : cases) {
    std::string out;
    append_json_string_utf8(out, c.text, std::string_view(c.text).size());
    EXPECT_EQ(out, c.json) << c.text;
  }
}

TEST(Escape, JsonOfEveryByteIsPlainAscii) {
  for (int b = 0; b < 256; b++) {
    char c = static_cast<char>(b);
    std::string out;
    append_json_string(out, &c, 1);
    for (char o : out) {
      EXPECT_GE(o, 0x20) << b;
      EXPECT_LT(o, 0x7F) << b;
      EXPECT_TRUE(o != '<' && o != '>' && o != '&') << b;
    }
  }
}

}  // namespace
}  // namespace scrutext::view

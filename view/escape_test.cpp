/*
 * Tests the turning of book bytes into HTML and JSON text. The HTML of single bytes is compared
 * with expected_html, which works out the answer by its own rules and its own table instead of
 * calling the code under test. Longer strings, file names and JSON are checked against literal
 * results, and a last pass over the 256 byte values checks which characters the JSON may contain.
 */
#include "escape.h"

#include <gtest/gtest.h>

#include <string>

namespace scrutext::view {
namespace {

const std::string kClose = "</span>";

// A byte shown by a stand-in character c.
std::string stand_in(int b, const std::string &c) {
  // The two hex digits are the high and low half of the byte: 173 gives 173 / 16 = 10 and 173 % 16
  // = 13, so "AD".
  static const char kHex[] = "0123456789ABCDEF";
  return std::string("<span class=\"x\" title=\"0x") + kHex[b / 16] + kHex[b % 16] + "\">" + c + kClose;
}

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
  // These pictures share their first two UTF-8 bytes, and the third is 0x80 + b: byte 9 ends in
  // 0x89, which is U+2409.
  if (b < 32) return stand_in(b, std::string("\xE2\x90") + static_cast<char>(0x80 + b));  // U+2400 + b
  // The markup characters have returned from the switch above, so what is left here stands for
  // itself.
  if (b < 127) return std::string(1, static_cast<char>(b));
  if (b == 127) return stand_in(b, "\xE2\x90\xA1");                                       // U+2421
  if (b < 160) {
    // An empty entry marks one of the undefined bytes, such as 129 at index 1, which gets the
    // replacement character in a span.
    std::string c = kHighRow[b - 128];
    return c.empty() ? stand_in(b, "\xEF\xBF\xBD") : c;                                   // U+FFFD
  }
  if (b == 0xAD) return stand_in(b, "\xE2\x80\x90");                                      // shown as U+2010
  if (b < 0xC0) return std::string("\xC2") + static_cast<char>(b);                 // Latin-1 row
  // From 0xC0 on, the second UTF-8 byte is b less 0x40: 0xE9 gives C3 A9. Below that, in the line
  // above, the second byte is b itself.
  return std::string("\xC3") + static_cast<char>(b - 0x40);
}

TEST(Escape, EveryByteHasItsOwnVisibleCharacter) {
  for (int b = 0; b < 256; b++) {
    SCOPED_TRACE(b);
    EXPECT_EQ(html_byte(static_cast<unsigned char>(b)), expected_html(b));
    std::string one;
    char c = static_cast<char>(b);
    // append_html copies runs of plain characters without going through the table that html_byte
    // reads, so the two ways must be shown to agree.
    append_html(one, &c, 1);
    EXPECT_EQ(one, expected_html(b));
  }
}

// Entities already in the book are escaped again, so "&amp;" shows on the page as those five
// characters and not as a lone ampersand.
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
  // The length is given because a view made from the bare literal would end at the NUL and hold
  // just "a".
  append_html(out, std::string_view("a\0b", 3));
  std::string want = "a";
  want += stand_in(0, "\xE2\x90\x80");
  want += "b";
  EXPECT_EQ(out, want);
}

// When a sequence is refused, its bytes are read one at a time as the code page: ED A0 80 comes
// out as U+00ED, U+00A0 and U+20AC.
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

TEST(Escape, JsonIsAsciiAndCannotCloseItsScript) {
  struct Case {
    // A std::string carries its length, so a case can begin with a NUL byte.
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

TEST(Escape, JsonOfEveryByteIsPlainAscii) {
  for (int b = 0; b < 256; b++) {
    char c = static_cast<char>(b);
    std::string out;
    append_json_string(out, &c, 1);
    for (char o : out) {
      // Where char is signed, a byte above 127 is negative and fails this check; where it is
      // unsigned, it fails the next one.
      EXPECT_GE(o, 0x20) << b;
      EXPECT_LT(o, 0x7F) << b;
      EXPECT_TRUE(o != '<' && o != '>' && o != '&') << b;
    }
  }
}

}  // namespace
}  // namespace scrutext::view

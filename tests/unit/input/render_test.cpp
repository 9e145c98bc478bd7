// The 8-bit rendering of the characters of a UTF-8 e-text: Latin-1 as its
// own byte, the typographic quotes, dashes and the ellipsis as the ASCII
// of 8-bit e-texts, the rest of Windows-1252 as its byte there, any other
// letter as a letter of the upper half and anything else as a byte of the
// upper half that is no letter.
#include "input/render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "input/charclass.h"
#include "input/cp1252.h"

using namespace scrutext;

namespace {

std::string rendered(uint32_t cp) {
  const Rendering r = render(U8Char{cp, 2, true});
  return std::string(reinterpret_cast<const char *>(r.b), r.len);
}

// The 27 characters of Windows-1252 at 80-9F (81, 8D, 8F, 90 and 9D hold none).
struct Cp1252 {
  int byte;
  uint32_t cp;
};
constexpr Cp1252 kWindows1252[] = {
    {0x80, 0x20AC}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026}, {0x86, 0x2020},
    {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039}, {0x8C, 0x0152},
    {0x8E, 0x017D}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022},
    {0x96, 0x2013}, {0x97, 0x2014}, {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A},
    {0x9C, 0x0153}, {0x9E, 0x017E}, {0x9F, 0x0178},
};

TEST(Cp1252, EveryCodePoint) {
  for (uint32_t cp = 0; cp <= 0x10FFFF; cp++) {
    int want = cp < 0x100 ? static_cast<int>(cp) : -1;
    for (const Cp1252 &c : kWindows1252)
      if (c.cp == cp) want = c.byte;
    if (cp1252_byte(cp) != want) {
      ADD_FAILURE() << "U+" << std::hex << cp << ": " << cp1252_byte(cp) << " for " << want;
      break;
    }
  }
}

TEST(Render, LatinOneIsItsOwnByte) {
  for (uint32_t cp = 0; cp < 0x100; cp++) EXPECT_EQ(rendered(cp), std::string(1, static_cast<char>(cp))) << cp;
}

TEST(Render, TypographicCharactersAsTheAsciiOfEightBitTexts) {
  const std::pair<uint32_t, const char *> cases[] = {
      {0x2018, "'"},   {0x2019, "'"},   {0x201A, "'"},   {0x201B, "'"},   {0x2032, "'"},
      {0x201C, "\""},  {0x201D, "\""},  {0x201E, "\""},  {0x201F, "\""},  {0x2033, "\""},
      {0x2014, "--"},  {0x2015, "--"},
      {0x2010, "-"},   {0x2011, "-"},   {0x2012, "-"},   {0x2013, "-"},   {0x2212, "-"},
      {0x2026, "..."},
  };
  for (const auto &[cp, ascii] : cases) EXPECT_EQ(rendered(cp), ascii) << std::hex << cp;
}

// The other characters of Windows-1252 stand as their byte there: the
// typographic ones among them are the ASCII above.
TEST(Render, OtherWindows1252CharactersAsTheirByte) {
  const std::vector<uint32_t> typographic = {0x201A, 0x201E, 0x2026, 0x2018, 0x2019, 0x201C, 0x201D, 0x2013, 0x2014};
  int bytes = 0;
  for (const Cp1252 &c : kWindows1252) {
    if (std::find(typographic.begin(), typographic.end(), c.cp) != typographic.end()) continue;
    EXPECT_EQ(rendered(c.cp), std::string(1, static_cast<char>(c.byte))) << std::hex << c.cp;
    bytes++;
  }
  EXPECT_EQ(bytes, 18);
  // The ones most texts have, by name.
  EXPECT_EQ(rendered(0x0152), "\x8C");  // Œ
  EXPECT_EQ(rendered(0x0153), "\x9C");  // œ
  EXPECT_EQ(rendered(0x0160), "\x8A");  // Š
  EXPECT_EQ(rendered(0x017D), "\x8E");  // Ž
  EXPECT_EQ(rendered(0x0178), "\x9F");  // Ÿ
  EXPECT_EQ(rendered(0x20AC), "\x80");  // €
  EXPECT_EQ(rendered(0x2122), "\x99");  // ™
  EXPECT_EQ(rendered(0x2022), "\x95");  // •
  EXPECT_EQ(rendered(0x02C6), "\x88");  // ˆ, a modifier letter that Windows-1252 holds
}

void expect_upper_half(uint32_t cp, bool letter) {
  const Rendering r = render(U8Char{cp, 3, true});
  ASSERT_EQ(r.len, 1) << std::hex << cp;
  EXPECT_GE(r.b[0], 0x80) << std::hex << cp;
  EXPECT_EQ(sxisalpha(r.b[0]) != 0, letter) << std::hex << cp;
  EXPECT_EQ(r.b[0], letter ? kOtherLetter : kOtherChar) << std::hex << cp;
}

TEST(Render, OtherLettersAsALetterOfTheUpperHalf) {
  const uint32_t letters[] = {
      0x0100, 0x0101,  // Ā ā
      0x0142, 0x0141,  // ł Ł
      0x0151,          // ő
      0x01C5,          // ǅ, a title-case letter
      0x02B0,          // ʰ, a modifier letter
      0x0391, 0x03B1, 0x03A9, 0x03C9,  // Greek
      0x0416, 0x044F, 0x0451,          // Cyrillic
      0x05D0,          // Hebrew alef
      0x0627,          // Arabic alef
      0x4E2D,          // a CJK ideograph
      0x1D400,         // a mathematical bold capital A, beyond the first plane
  };
  for (uint32_t cp : letters) expect_upper_half(cp, true);
}

TEST(Render, OtherCharactersAsAnUpperHalfByteThatIsNoLetter) {
  const uint32_t others[] = {
      0x2192,   // →
      0xFEFF,   // a byte order mark that is not at the start of the file
      0x1F600,  // 😀
      0x0301,   // a combining acute accent: a mark, not a letter
      0x0663,   // an Arabic-Indic digit
      0x2009,   // a thin space
      0x3000,   // an ideographic space
      0x2016,   // ‖, near the dashes but none of them
      0x2017, 0x2034, 0x2043,
      0xE000,   // private use
      0x0378,   // unassigned
      0xFFFD,   // the replacement character
      0x10FFFF,
  };
  for (uint32_t cp : others) expect_upper_half(cp, false);
}

// Whatever else a character is, its rendering is one byte of the upper
// half, apart from the typographic characters.
TEST(Render, EveryOtherCharacterIsOneUpperHalfByte) {
  for (uint32_t cp = 0x100; cp <= 0x10FFFF; cp++) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const Rendering r = render(U8Char{cp, 4, true});
    if (r.len == 1 && r.b[0] >= 0x80) continue;
    const std::string s(reinterpret_cast<const char *>(r.b), r.len);
    const bool typographic = (cp >= 0x2010 && cp <= 0x2015) || (cp >= 0x2018 && cp <= 0x201F) || cp == 0x2026 ||
                             cp == 0x2032 || cp == 0x2033 || cp == 0x2212;
    if (!typographic) {
      ADD_FAILURE() << "U+" << std::hex << cp << " renders as " << s;
      break;
    }
  }
}

// A byte that is no valid UTF-8 is a non-letter of the upper half, even
// where its value is that of a Latin-1 letter or of ASCII.
TEST(Render, InvalidByteIsANonLetter) {
  for (uint32_t b : {0x80u, 0xA9u, 0xC3u, 0xE9u, 0xEDu, 0xFFu}) {
    const Rendering r = render(U8Char{b, 1, false});
    ASSERT_EQ(r.len, 1);
    EXPECT_GE(r.b[0], 0x80);
    EXPECT_FALSE(sxisalpha(r.b[0])) << b;
  }
}

// render_bytes reads sixteen bytes at a time: the text lies in a buffer
// with room past its end, as the first pass gives it.
std::string render_text(const std::string &text) {
  std::vector<unsigned char> in(text.begin(), text.end());
  in.resize(text.size() + 16, 'x');
  std::vector<unsigned char> out(text.size() + 1, '#');
  const size_t n = render_bytes(in.data(), text.size(), out.data());
  EXPECT_LE(n, text.size());
  return std::string(reinterpret_cast<const char *>(out.data()), n);
}

TEST(RenderBytes, ALineOfMixedCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"\xE2\x80\x9CTis Ahab\xE2\x80\x99s\xE2\x80\x9D \xE2\x80\x94 caf\xC3\xA9\xE2\x80\xA6",
       "\"Tis Ahab's\" -- caf\xE9..."},
      {"\xC5\x92uvre \xE2\x82\xAC" "5 \xE2\x84\xA2", "\x8Cuvre \x80" "5 \x99"},
      {"\xC5\x82\xC3\xB3" "d\xC5\xBA \xE2\x86\x92 \xF0\x9F\x98\x80", std::string("\xC0\xF3" "d") + "\xC0 \x81 \x81"},
      {"a\xFF" "b\xC0\x80" "c\xED\xA0\x80", "a\x81" "b\x81\x81" "c\x81\x81\x81"},  // invalid: one byte each
      {"end \xE2\x80", "end \x81\x81"},                                          // cut short at the end
      {"\xC2\xA0\xC2\xAB\xC2\xBB", "\xA0\xAB\xBB"},
      {"tab\tand\r\n", "tab\tand\r\n"},
  };
  for (const auto &[text, want] : cases) EXPECT_EQ(render_text(text), want) << text;
}

// A character at every place of the sixteen-byte steps.
TEST(RenderBytes, CharactersAtEveryPlaceOfTheSteps) {
  const std::pair<std::string, std::string> chars[] = {
      {"\xE2\x80\x94", "--"}, {"\xE2\x80\xA6", "..."}, {"\xC3\xA9", "\xE9"},
      {"\xF0\x9F\x98\x80", "\x81"}, {"\xFF", "\x81"}, {"\x7F", "\x7F"},
  };
  for (const auto &[bytes, want] : chars)
    for (size_t at = 0; at < 40; at++) {
      const std::string before(at, 'a'), after(40 - at, 'z');
      EXPECT_EQ(render_text(before + bytes + after), before + want + after) << at;
      EXPECT_EQ(render_text(before + bytes), before + want) << at;
      EXPECT_EQ(render_text(before + bytes + bytes + after), before + want + want + after) << at;
    }
}

}  // namespace

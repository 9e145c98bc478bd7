# Writes the table of the Unicode letters (general category L: Lu, Ll, Lt,
# Lm, Lo) as ranges of code points, from Debian's UnicodeData.txt, so that
# every build reads the same letter data and no library is needed for it.
#
#   cmake -DUNICODE_DATA=/usr/share/unicode/UnicodeData.txt -DOUT=letters.inc -P letters.cmake
#
# A line of UnicodeData.txt is "CODE;NAME;CATEGORY;...". A large block is
# two lines, its first code point named "<..., First>" and its last
# "<..., Last>"; every code point between them has their category.
if(NOT EXISTS "${UNICODE_DATA}")
  message(FATAL_ERROR "no Unicode data at ${UNICODE_DATA} (Debian package unicode-data): "
                      "run ./setup, which installs whatever the build lacks")
endif()
file(STRINGS "${UNICODE_DATA}" lines REGEX "^[0-9A-F]+;[^;]*;L[ultmo];")

set(body "")
set(count 0)
set(first -1)
set(last -1)
# Appends the range [first, last] to the table's body.
macro(write_range)
  math(EXPR count "${count} + 1")
  math(EXPR a "${first}" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR b "${last}" OUTPUT_FORMAT HEXADECIMAL)
  string(APPEND body "    {${a}, ${b}},\n")
endmacro()

foreach(line IN LISTS lines)
  string(REGEX MATCH "^([0-9A-F]+);([^;]*);" _ "${line}")
  math(EXPR cp "0x${CMAKE_MATCH_1}")
  # The last line of a block extends the range its first line began.
  math(EXPR next "${last} + 1")
  if(CMAKE_MATCH_2 MATCHES ", Last>$" OR cp EQUAL next)
    set(last ${cp})
    continue()
  endif()
  if(first GREATER_EQUAL 0)
    write_range()
  endif()
  set(first ${cp})
  set(last ${cp})
endforeach()
if(first GREATER_EQUAL 0)
  write_range()
endif()

file(WRITE "${OUT}.tmp"
  "// Made by cmake/letters.cmake from ${UNICODE_DATA}: do not edit.\n"
  "// The ranges of letters, first and last code point, in order.\n"
  "inline constexpr LetterRange kLetterRanges[${count}] = {\n${body}};\n")
file(RENAME "${OUT}.tmp" "${OUT}")

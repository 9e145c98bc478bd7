// What a front end may use of the library's reading of text: the
// Windows-1252 table by which an 8-bit text is read, the UTF-8 decoder by
// which a UTF-8 text is (so that what a front end shows of a text is what
// the check read), and the encoder that writes such characters as UTF-8.
#pragma once

#include "input/cp1252.h"
#include "input/utf8decode.h"
#include "input/utf8encode.h"

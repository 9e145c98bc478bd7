// The first pass: what the file is made of, where its standard header and
// footer lie, which kinds of query it would flood, and whether it is text.
#pragma once

#include "core/scrutext.h"
#include "input/infile.h"

namespace scrutext {

// Reads every line of f and gathers the statistics into r.survey. Decides
// first whether the file is read as UTF-8 (r.utf8), and says so at the
// head of the report. False when the file could not be read again.
bool survey_lines(Run &r, InFile &f);

// Writes the warnings and findings and sets the suppression flags.
// Returns false when the file is refused as not ASCII or not text.
bool survey_verdict(Run &r);

// After the file is opened again: clears the header and footer when they
// lie too close together to be trusted.
void survey_textstart(Run &r);

}  // namespace scrutext

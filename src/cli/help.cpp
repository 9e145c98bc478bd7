/*
 * Holds the usage text as an array of lines and writes it to whichever output the caller passes,
 * which is standard error when main finds the wrong number of arguments.
 */
#include "cli/help.h"

namespace scrutext {

// Each entry carries its own newline. The nullptr at the end must stay last, as proghelp has no
// count and would read past the array without it.
const char *const kHelpText[] = {
  "scrutext version .95. Copyright 2026 the scrutext authors.\n",
  "scrutext comes with ABSOLUTELY NO WARRANTY.\n",
  "It is free software under the MIT licence: you may copy, change and pass it on\n",
  "under the terms of that licence, which comes with it in the file LICENSE.\n",
  "\n",
  "Usage is: scrutext [-setpxloyh] filename\n",
  "  where -s checks single quotes, -e suppresses echoing lines, -t checks typos\n",
  "  -x (paranoid) switches OFF -t and extra checks, -l turns OFF line-end checks\n",
  "  -o just displays overview without detail, -h echoes header fields\n",
  "  -v (verbose) unsuppresses duplicate reporting\n",
  "Sample usage: scrutext warpeace.txt >queries.lst\n",
  "\n",
  "Scrutext looks for errors in Project Librantis(TM) etexts.\n",
  "Scrutext queries anything it thinks shouldn't be in a LX text; non-ASCII\n",
  "characters like accented letters, lines longer than 75 or shorter than 55,\n",
  "unbalanced quotes or brackets, a variety of badly formatted punctuation, \n",
  "HTML tags, some likely typos. It is NOT a substitute for human judgement.\n",
  "\n",
  nullptr,
};

void proghelp(Output &out) {
  // Lines go out in array order, so a new one needs only its place before the nullptr.
  for (const char *const *line = kHelpText; *line != nullptr; line++) out.puts(*line);
}

}  // namespace scrutext

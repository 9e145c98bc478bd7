// scrutext: checks a plain-text e-book and reports queries for a proof-reader.
#include <unistd.h>

#include "cli/help.h"
#include "core/check.h"
#include "report/textreport.h"
#include "switches/switches.h"

using namespace scrutext;

int main(int argc, char **argv) {
  Output out(STDOUT_FILENO);
  Output err(STDERR_FILENO);
  Options opt;
  opt.use_cores(usable_cores());

  SwitchLetters letters;
  int first = parse_switches(letters, argc, argv);
  apply_switches(letters, opt);
  // Exactly one argument must be left after the switches: with argc 3 and first 2, one remains,
  // and argv[2] is the file to check.
  if (argc - first != 1) {
    proghelp(err);
    return EXIT_FAIL;
  }
  err.puts(kAnnouncement);
  err.flush();

  TextReport report(out, err, opt);
  int status = check(Source::file(argv[first]), opt, report);
  // A report that could not be written out fails the run, whatever status check returned.
  if (!out.flush()) {
    err.puts(kCannotWrite);
    status = EXIT_FAIL;
  }
  err.flush();
  return status;
}

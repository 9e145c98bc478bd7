// Fuzz target: any bytes, under any switch set, through the whole check of
// one file as the program runs it, the report kept in memory. The
// sanitizers catch what goes wrong inside; here only the exit status is
// judged.
#include "fuzz_run.h"

using namespace scrutext::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const FuzzCase c = split_input(data, size);
  MemFile file(c.text);
  const CheckResult res = check_file(file.path(), {c.switches});
  if (res.status != 0 && res.status != 1) fail("exit status neither 0 nor 1");
  return 0;
}

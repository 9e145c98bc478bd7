#!/usr/bin/env bash
# The test suite once more with the vector code of the line readers, the
# classification and the scans switched off, as on a machine without SSE2:
# the byte-by-byte paths, which no x86-64 build takes, must give the same
# reports. (Undefining __SSE2__ leaves the compiler's own code as it is and
# only steers the program's choice of path.)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build-plain
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-U__SSE2__ > /dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure

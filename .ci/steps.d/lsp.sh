#!/usr/bin/env bash
# The language server's targets: an edit's diagnostics on a 1 MB book within
# 30 ms and on a 10 MB book within 300 ms (medians of 25 edits), and memory
# at most three times the book plus 24 MB. bench/lsp_latency fails the step
# when one is missed. Uses the release build of the test suite's step.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
"$build/bench/lsp_latency" "$build/src/lsp/scrutext-lsp" "$build/bench/gentext"

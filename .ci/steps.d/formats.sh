#!/usr/bin/env bash
# The reports of scrutext-view that tools read, through the real validators:
# the end-to-end runs of the JSON Lines and SARIF reports keep what they
# write (those of the review too, with baselines, suppressions and review
# files, and the review file of scrutext-lsp's Judge fine), and
# tests/formats/validate checks every SARIF log with the SARIF
# multitool, every JSON line against docs/scrutext-view.schema.json and
# every review file against docs/scrutext-review.schema.json.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/reports"
for dir in tests/e2e/view-cases/*/; do
  SCRUTEXT_E2E_KEEP="$work/reports" tests/e2e/run-case "$build/src/view/scrutext-view" "$dir" >/dev/null
done
tests/e2e/view-runs.sh "$build/src/view/scrutext-view" tests/e2e/view-books sample/librantis-sample.txt "$work/reports"
python3 tests/e2e/view-review.py "$build/src/view/scrutext-view" tests/e2e/review-books "$work/reports"
python3 tests/e2e/view-word-moves.py "$build/src/view/scrutext-view" "$work/reports" >/dev/null
tests/e2e/view-limits.sh "$build/src/view/scrutext-view" "$work/reports" >/dev/null
# The review file that scrutext-lsp's "Judge fine" writes, from the protocol suite's test of it.
SCRUTEXT_LSP_KEEP="$work/reports" node --test-name-pattern='writes the review file' tests/lsp/protocol/suite.mjs \
  "$build/src/lsp/scrutext-lsp" "$build/scrutext" tests/lsp/fixtures sample/librantis-sample.txt \
  "$build/src/view/scrutext-view" >/dev/null
[ -f "$work/reports/lsp-curly.txt.review.json" ] || { echo "formats: the language server wrote no review file" >&2; exit 1; }
tests/formats/validate "$work/reports" docs/scrutext-view.schema.json docs/scrutext-review.schema.json

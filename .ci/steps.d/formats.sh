#!/usr/bin/env bash
# The reports of scrutext-view that tools read, through the real validators:
# the end-to-end runs of the JSON Lines and SARIF reports keep what they
# write (those of the review too, with baselines, suppressions and review
# files), and tests/formats/validate checks every SARIF log with the SARIF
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
tests/formats/validate "$work/reports" docs/scrutext-view.schema.json docs/scrutext-review.schema.json

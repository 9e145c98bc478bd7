#!/usr/bin/env bash
# scrutext-view's SARIF against code scanning's limits: a book of N lines,
# each with one spaced comma, checked with -v (nothing switched off) gives
# N queries and one note (the first pass's word that -v is on), so N + 1
# results. Past 25,000 results, and past 10 MiB gzipped, the log is still
# written whole and the error stream says which limit, with its numbers;
# --only-new against a baseline of the same book writes none of them.
#
#   view-limits.sh VIEW [KEEP]
set -u
view=$1 keep=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
ok() {
  if [ "$1" = 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $2"; fi
}
book() {  # book LINES FILE
  awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) printf "He came in , and sat down by the fire to warm his cold hands.\r\n" }' > "$2"
}
whole() { python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$1"; }

book 24999 "$work/under.txt"
"$view" -v --format sarif "$work/under.txt" > "$work/under.sarif" 2> "$work/under.err"
[ $? -eq 0 ] && [ ! -s "$work/under.err" ]; ok $? "25,000 results: no warning"

book 25000 "$work/over.txt"
"$view" -v --format sarif "$work/over.txt" > "$work/over.sarif" 2> "$work/over.err"
status=$?
[ $status -eq 0 ] && whole "$work/over.sarif"; ok $? "25,001 results: the log whole, the status 0 ($status)"
grep -qxF "scrutext-view: warning: the SARIF log's run holds 25001 results, more than the 25000 that code scanning accepts in a run" "$work/over.err"
ok $? "and the warning with its numbers: $(head -1 "$work/over.err")"
grep -qF -- '--baseline FILE --only-new' "$work/over.err"; ok $? "and what to do"
! grep -q 'gzipped' "$work/over.err"; ok $? "no warning of the size, far under it"

cp "$work/over.sarif" "$work/base.sarif"
"$view" -v --format sarif --baseline "$work/base.sarif" --only-new "$work/over.txt" > "$work/new.sarif" 2> "$work/new.err"
[ $? -eq 0 ] && [ ! -s "$work/new.err" ] &&
  python3 - "$work/new.sarif" <<'PY'
import json, sys
run = json.load(open(sys.argv[1]))["runs"][0]
assert run["results"] == [], run["results"][:1]
assert run["properties"] == {"onlyNew": True, "leftOut": {"unchanged": 25000, "absent": 0, "judgedFine": 0, "notes": 1}}
PY
ok $? "--only-new against itself: no result, no warning, all counted as left out"
[ -n "$keep" ] && cp "$work/new.sarif" "$keep/limits-only-new.sarif"

# Past 10 MiB gzipped: each result has a fingerprint of its own, which
# does not compress; 600,000 of them make more.
if [ -z "${SCRUTEXT_SANITIZED:-}" ]; then
  book 600000 "$work/large.txt"
  "$view" -v --format sarif --output "$work/large.sarif" "$work/large.txt" 2> "$work/large.err"
  status=$?
  gz=$(gzip -c "$work/large.sarif" | wc -c)
  [ $status -eq 0 ] && [ "$gz" -gt $((10 << 20)) ]; ok $? "a log of $gz bytes gzipped, written with status $status"
  grep -qE "^scrutext-view: warning: the SARIF log of [0-9]+\.[0-9] MiB is more than the 10 MiB gzipped that code scanning accepts in an upload$" "$work/large.err"
  ok $? "and the warning of its size: $(grep gzipped "$work/large.err")"
  [ "$(tail -c 3 "$work/large.sarif" | od -An -c | tr -d ' ')" = ']}\n' ] &&
    [ "$(grep -c '"ruleId":"spaced-punctuation"' "$work/large.sarif")" -eq 600000 ]
  ok $? "and the log whole all the same"
fi
echo "$passed passed, $failed failed"
[ $failed = 0 ]

#!/usr/bin/env bash
# The command line of scrutext-view, end to end: its usage, its output file,
# and, for a file it cannot check, the same streams and status as scrutext
# (less scrutext's announcement line).
#
#   view-cli.sh VIEW SCRUTEXT TESTDATA SAMPLE
set -u
view=$1 scrutext=$2 data=$3 sample=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
announce=$'scrutext: Check and report on an e-text\n'

# run NAME BINARY ARGS...: leaves the streams in $work/NAME.out, .err and the status in $status
run() {
  local name=$1
  shift
  "$@" > "$work/$name.out" 2> "$work/$name.err" < /dev/null
  status=$?
}
ok() {  # ok CONDITION-STATUS WHAT
  if [ "$1" -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $2"; fi
}
same() { cmp -s "$1" "$2"; }

# A file that cannot be checked: what scrutext writes, and its status.
for args in "$data/notascii.txt" "$data/nottext.txt" "$work/missing.txt" "-y $work/missing.txt" "$data"; do
  # shellcheck disable=SC2086
  run view "$view" $args; vstatus=$status
  # shellcheck disable=SC2086
  run text "$scrutext" $args; tstatus=$status
  ok $(( vstatus != 1 || tstatus != 1 )) "status of $args: $vstatus, scrutext $tstatus"
  same "$work/view.out" "$work/text.out"; ok $? "standard output of $args"
  printf '%s' "$announce" | cat - "$work/view.err" | cmp -s - "$work/text.err"; ok $? "error stream of $args"
done

# The cannot-open message, word for word.
run view "$view" "$work/missing.txt"
[ "$(cat "$work/view.err")" = "scrutext: cannot open $work/missing.txt" ] && [ ! -s "$work/view.out" ]; ok $? "cannot open"

# Usage: no file, two pages without a folder, a switch after a file, --output
# without its file, an option there is not: the reason and the help on the
# error stream, status 2.
for args in "" "-s" "a.txt b.txt" "$sample -o" "$sample --output" "--colour $sample"; do
  # shellcheck disable=SC2086
  run view "$view" $args
  [ $status -eq 2 ] && [ ! -s "$work/view.out" ] && grep -q '^Usage is: scrutext-view ' "$work/view.err"
  ok $? "usage for '$args'"
done
run view "$view" --help
[ $status -eq 0 ] && [ ! -s "$work/view.err" ] && head -n 1 "$work/view.out" | grep -q '^Usage is: scrutext-view '
ok $? "--help on standard output"

# The page, to standard output, to a file, from a pipe; nothing on the error stream.
run view "$view" "$sample"
[ $status -eq 0 ] && [ ! -s "$work/view.err" ] && head -c 15 "$work/view.out" | grep -q '^<!DOCTYPE html>'
ok $? "the page on standard output"
run file "$view" --output "$work/page.html" -s "$sample"
[ $status -eq 0 ] && [ ! -s "$work/file.out" ] && [ ! -s "$work/file.err" ] && [ -s "$work/page.html" ]
ok $? "--output FILE"
run eq "$view" -s "--output=$work/page2.html" "$sample"
same "$work/page.html" "$work/page2.html"; ok $? "--output=FILE, the same page"
cat "$sample" | "$view" /dev/stdin > "$work/pipe.html" 2> "$work/pipe.err"
[ $? -eq 0 ] && [ ! -s "$work/pipe.err" ] && grep -q 'id="scrutext-queries"' "$work/pipe.html"
ok $? "a book on a pipe"

# An option's value after "=" or as the next argument; -j's joined to it or not.
run eq1 "$view" --format json -j4 "$sample"
run eq2 "$view" --format=json -j 4 "$sample"
[ $status -eq 0 ] && [ -s "$work/eq1.out" ] && same "$work/eq1.out" "$work/eq2.out"; ok $? "--format=json -j 4, as --format json -j4"

# A page that cannot be written.
run view "$view" --output "$work/no/such/dir/page.html" "$sample"
[ $status -eq 1 ] && [ "$(cat "$work/view.err")" = "scrutext: cannot write the report" ]; ok $? "cannot write the page"
if [ -w /dev/full ]; then
  "$view" "$sample" > /dev/full 2> "$work/full.err"
  [ $? -eq 1 ] && [ "$(cat "$work/full.err")" = "scrutext: cannot write the report" ]; ok $? "a full disk"
fi

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]

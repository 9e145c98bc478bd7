#!/usr/bin/env bash
# Fails when the manual page leaves out a kind of query: every query text of
# the message table (as the rule table program prints it) must appear in the
# rendered page, with a word standing for each number or word that the
# program fills in.
#   check-queries.sh PAGE RULE_TABLE_PROGRAM
# Exit status 77 (skipped) when groff is not installed.
set -u
page=$1
table=$2
command -v groff >/dev/null || { echo "groff is not installed"; exit 77; }

# One long line per paragraph, no hyphenation, spaces squeezed.
text=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -rLL=250n -rHY=0 -P-cbou "$page" 2>/dev/null | tr -s ' \n' '  ')
[ -n "$text" ] || { echo "the page renders empty"; exit 1; }

fail=0 count=0
while IFS= read -r literal; do
  count=$((count + 1))
  literal=${literal% }
  pattern=$(printf '%s' "$literal" | sed -e 's/[][\.*^$?+(){}|]/\\&/g' -e 's/%[a-z]*/[^ ]+/g')
  if ! printf '%s' "$text" | grep -Eq -- "$pattern"; then
    echo "not in the manual page: $literal"
    fail=1
  fi
done < <("$table" | awk -F'\t' '$1 == "query" { print $4 }')

[ $count -gt 0 ] || { echo "no query texts from $table"; exit 1; }
exit $fail

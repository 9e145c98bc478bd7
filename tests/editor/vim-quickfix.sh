#!/usr/bin/env bash
# Loads reports of the sample e-text into Vim's quickfix list with the
# errorformat that the README gives, and checks that every query line became
# a valid entry with the right file, line, column and text, and that nothing
# else did. A second, made-up file adds a name with a space and a query with
# a position, and shows that each report's "File:" heading names its file.
# Usage: vim-quickfix.sh SCRUTEXT SOURCE_DIR. Exit status 77 (skipped)
# when Vim is not installed.
set -u
bin=$1
src=$2
vim=$(command -v vim.nox || command -v vim.basic || command -v vim) ||
  { echo "vim is not installed"; exit 77; }

# The errorformat line of the README.
efm=$(grep -m1 "^let &errorformat = '" "$src/README.md")
[ -n "$efm" ] || { echo "no \"let &errorformat = '...'\" line in the README"; exit 1; }

work=$(mktemp -d) && work=$(cd "$work" && pwd -P) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
cp "$src/sample/librantis-sample.txt" .
# Two lines of text, the second with a carriage return inside it.
printf 'The first line of a short text, with a full stop.\r\nhalf a\rline and no stop at the end\r\n\r\n' > 'short text.txt'

"$bin" librantis-sample.txt > report.lst 2>/dev/null || { echo "scrutext failed on the sample"; exit 1; }
"$bin" -e 'short text.txt' >> report.lst 2>/dev/null || { echo "scrutext failed on the short text"; exit 1; }

# What Vim should make of the report, read off it line by line: the file of
# the last heading, the line, the column or position (0 when none), the text.
file=
while IFS= read -r line; do
  if [[ $line == 'File: '* ]]; then
    file="$work/${line#File: }"
  elif [[ $line =~ ^'    Line '([0-9]+)(' '(column|position)' '([0-9]+))?' - '(.*)$ ]]; then
    printf '%s|%s|%s|1|%s\n' "$file" "${BASH_REMATCH[1]}" "${BASH_REMATCH[4]:-0}" "${BASH_REMATCH[5]}"
  fi
done < report.lst > expected

grep -q '|1|' expected || { echo "no queries in the report"; exit 1; }
grep -q 'position' report.lst || { echo "no query with a position in the report"; exit 1; }

{ printf '%s\n' "$efm"; cat <<'VIM'; } > load.vim
cfile report.lst
let out = []
for e in getqflist()
  call add(out, join([fnamemodify(bufname(e.bufnr), ':p'), e.lnum, e.col, e.valid, e.text], '|'))
endfor
call writefile(out, 'got')
qall!
VIM
"$vim" -es -u NONE -i NONE -N -S load.vim < /dev/null
status=$?
[ $status -eq 0 ] || { echo "vim -es exited with status $status"; exit 1; }
[ -f got ] || { echo "vim wrote no quickfix list"; exit 1; }

if ! cmp -s expected got; then
  echo "quickfix list differs (expected, then got):"
  diff -u expected got
  exit 1
fi
echo "$(wc -l < got) quickfix entries, as expected"

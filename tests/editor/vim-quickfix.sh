#!/usr/bin/env bash
# Loads reports of the sample e-text into Vim's quickfix list with the
# errorformat that docs/editors.md gives, and checks that every query line
# became a valid entry with the right file, line, column and text, and that
# nothing else did. A second, made-up file adds a name with a space and a
# query with a position, and shows that each report's "File:" heading names
# its file.
# A UTF-8 text and a Windows-1252 one put characters of more than one byte
# (in the file or in Vim's buffer) before the queried columns: jumping to
# each entry, with the file encodings that docs/editors.md gives, must put
# the cursor on the queried character, counted in characters as scrutext
# counts.
# Usage: vim-quickfix.sh SCRUTEXT SOURCE_DIR. Exit status 77 (skipped)
# when Vim is not installed.
set -u
bin=$1
src=$2
vim=$(command -v vim.nox || command -v vim.basic || command -v vim) ||
  { echo "vim is not installed"; exit 77; }

# The errorformat and file encodings lines of docs/editors.md.
efm=$(grep -m1 "^let &errorformat = '" "$src/docs/editors.md")
[ -n "$efm" ] || { echo "no \"let &errorformat = '...'\" line in docs/editors.md"; exit 1; }
fencs=$(grep -m1 '^set fileencodings=' "$src/docs/editors.md")
[ -n "$fencs" ] || { echo 'no "set fileencodings=..." line in docs/editors.md'; exit 1; }

work=$(mktemp -d) && work=$(cd "$work" && pwd -P) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
cp "$src/sample/librantis-sample.txt" .
# Two lines of text, the second with a carriage return inside it.
printf 'The first line of a short text, with a full stop.\r\nhalf a\rline and no stop at the end\r\n\r\n' > 'short text.txt'
# Curly quotes, an em dash, accented letters, Œ and a character past U+FFFF
# before the queries, and a carriage return after some of them.
{
  printf '%s\r\n' 'A Short Text In UTF-8' '' \
    '“Good morning,” said Zoë, “the café opens at nine—or so I’m told.”' \
    'The naïve reader,unsure, went past the façade and the étude.' \
    'A clef 𝄞 and “quotes” — then,more of Œuvres.' \
    'He called it a naïve“ idea and laughed at the élève.'
  printf 'Zoë’s half\rline, and no more.\r\n\r\n'
} > utf8.txt
# The same kind of text in Windows-1252: é, ï, curly quotes and an em dash.
printf 'An 8-Bit Text\r\n\r\nThe caf\xe9,bar and \x93no,\x94 said he,there \x97 and this,here.\r\nNa\xefve \x93half\ra line.\x94\r\n\r\n' > cp1252.txt

"$bin" librantis-sample.txt > report.lst 2>/dev/null || { echo "scrutext failed on the sample"; exit 1; }
"$bin" -e 'short text.txt' >> report.lst 2>/dev/null || { echo "scrutext failed on the short text"; exit 1; }
for f in utf8.txt cp1252.txt; do
  "$bin" "$f" >> report.lst 2>/dev/null || { echo "scrutext failed on $f"; exit 1; }
done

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

# Where each query with a column should put the cursor: the column again,
# and the code point of the character there, read off the file as
# characters (UTF-8 where it is valid UTF-8, else Windows-1252), whatever
# the locale of the test.
(
export LC_ALL=C.UTF-8
while IFS='|' read -r path lnum col valid text; do
  [ "$col" -gt 0 ] || continue
  if iconv -f UTF-8 -t UTF-8 "$path" > /dev/null 2>&1; then from=UTF-8; else from=CP1252; fi
  line=$(iconv -f "$from" -t UTF-8 "$path" | sed -n "${lnum}p")
  line=${line%$'\r'}
  printf '%s|%s|%s|U+%04X\n' "${path##*/}" "$lnum" "$col" "'${line:col-1:1}"
done < expected > expected-landing
)

# Vim as most users have it, whatever the locale of the test: UTF-8 inside.
{ printf '%s\n' 'set encoding=utf-8' "$fencs" "$efm"; cat <<'VIM'; } > load.vim
cfile report.lst
let out = []
for e in getqflist()
  call add(out, join([fnamemodify(bufname(e.bufnr), ':p'), e.lnum, e.col, e.valid, e.text], '|'))
endfor
call writefile(out, 'got')
" Jump to each query with a column: the characters before the cursor, and
" the one under it.
let out = []
let n = 0
for e in getqflist()
  let n += 1
  if e.valid && e.col > 0
    silent execute 'cc' n
    let before = strpart(getline('.'), 0, col('.') - 1)
    let here = strcharpart(strpart(getline('.'), col('.') - 1), 0, 1)
    call add(out, join([expand('%:t'), line('.'), strchars(before) + 1, printf('U+%04X', char2nr(here))], '|'))
  endif
endfor
call writefile(out, 'landed')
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
if ! cmp -s expected-landing landed; then
  echo "the cursor lands elsewhere (expected, then where it landed):"
  diff -u expected-landing landed
  exit 1
fi
# Worked out by hand: the commas and the opening quote of "Missing space?"
# and "Quote faces the wrong way?" after characters of two to four bytes, and
# the carriage returns of "CR without LF?".
for want in 'utf8.txt|4|17|U+002C' 'utf8.txt|5|29|U+002C' 'utf8.txt|6|21|U+201C' 'utf8.txt|7|11|U+000D' \
            'cp1252.txt|3|9|U+002C' 'cp1252.txt|3|31|U+002C' 'cp1252.txt|3|48|U+002C' 'cp1252.txt|4|12|U+000D'; do
  grep -qxF "$want" landed || { echo "no landing $want"; cat landed; exit 1; }
done
echo "$(wc -l < got) quickfix entries, as expected; $(wc -l < landed) jumps land on their characters"

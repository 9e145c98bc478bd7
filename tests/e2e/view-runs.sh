#!/usr/bin/env bash
# scrutext-view's runs over several files, end to end: the same files on 1
# and 8 threads, names with "." and ".." segments, and the pages written
# into a folder. (Its single runs are cases of tests/e2e/view-cases.)
#
#   view-runs.sh VIEW BOOKS SAMPLE [KEEP]
#
# BOOKS is the folder of the cases' books. With KEEP, every JSON Lines and
# SARIF output is left there, for the validators.
set -u
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
view=$(absolute "$1") books_dir=$(absolute "$2") sample=$(absolute "$3") keep=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
ok() {  # ok CONDITION-STATUS WHAT
  if [ "$1" -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $2"; fi
}
kept() {  # kept FILE NAME: a copy for the validators
  [ -z "$keep" ] || cp "$1" "$keep/$2"
}
[ -z "$keep" ] || mkdir -p "$keep"
# The file URI of folder $1 as the SARIF log names it: every byte but the
# unreserved characters and '/' percent-encoded, a '/' at the end.
folder_uri() {
  local LC_ALL=C dir k c out=file://
  dir=$(cd "$1" && pwd -P)
  for ((k = 0; k < ${#dir}; k++)); do
    c=${dir:k:1}
    case $c in
      [A-Za-z0-9._~/-]) out+=$c ;;
      *) out+=$(printf '%%%02X' "'$c") ;;
    esac
  done
  echo "${out%/}/"
}

# Many files, among them the sample several times, a refused one and a
# missing one: the same bytes on one thread and on eight.
mkdir "$work/many"
for k in 1 2 3 4 5 6; do cp "$sample" "$work/many/sample$k.txt"; done
cp "$books_dir"/* "$work/many/"
files=("$work"/many/* "$work/many/missing.txt")
for format in json sarif; do
  "$view" --format "$format" -j 1 "${files[@]}" > "$work/one.$format" 2> "$work/one.err"
  s1=$?
  "$view" --format "$format" -j 8 "${files[@]}" > "$work/eight.$format" 2> "$work/eight.err"
  s8=$?
  [ $s1 -eq 1 ] && [ $s8 -eq 1 ]; ok $? "$format over many files: status $s1 and $s8, not 1"
  cmp -s "$work/one.$format" "$work/eight.$format" && cmp -s "$work/one.err" "$work/eight.err"
  ok $? "$format: -j 1 and -j 8 write the same"
  kept "$work/eight.$format" "many.$(echo "$format" | sed 's/json/jsonl/')"
done
[ "$(wc -l < "$work/one.json")" -eq ${#files[@]} ]; ok $? "json: one line for each file"

# Names with "." and ".." in them, relative and absolute, from a folder
# below the books: the URIs hold no such segment but the ".." that a
# relative name starts with, and those relative to the run's folder say so.
books=$(cd "$work/many" && pwd -P)
mkdir "$books/sub" && cp "$books_dir/header.txt" "$books/sub/"
folder=${books##*/}
(cd "$books/sub" && "$view" --format sarif ./../spaced.txt ../sub/../columns.txt "$books/sub/../sub/./header.txt" \
  "$books/./sub/../spaced.txt" "$books/../$folder/columns.txt" "../../$folder/missing.txt" > "$work/dots.sarif" 2>/dev/null)
[ $? -eq 1 ]; ok $? "dot segments: the status of a missing file"
root=$(folder_uri "$books")
grep -qF "\"originalUriBaseIds\":{\"SRCROOT\":{\"uri\":\"${root}sub/\"}}," "$work/dots.sarif"; ok $? "dot segments: the base"
grep -o '"artifactLocation":{[^}]*}' "$work/dots.sarif" | sort -u > "$work/got.uris"
sort > "$work/want.uris" <<EOF
"artifactLocation":{"uri":"../spaced.txt","uriBaseId":"SRCROOT"}
"artifactLocation":{"uri":"../columns.txt","uriBaseId":"SRCROOT"}
"artifactLocation":{"uri":"header.txt","uriBaseId":"SRCROOT"}
"artifactLocation":{"uri":"${root}spaced.txt"}
"artifactLocation":{"uri":"${root}columns.txt"}
"artifactLocation":{"uri":"../../$folder/missing.txt","uriBaseId":"SRCROOT"}
EOF
cmp -s "$work/got.uris" "$work/want.uris"; ok $? "dot segments: the URIs"
kept "$work/dots.sarif" dots.sarif

# The sample alone, in both formats, for the validators.
"$view" --format json "$sample" > "$work/sample.jsonl" 2> "$work/sample.err"
[ $? -eq 0 ] && [ ! -s "$work/sample.err" ] && [ "$(wc -l < "$work/sample.jsonl")" -eq 1 ]; ok $? "json of the sample"
kept "$work/sample.jsonl" sample.jsonl
"$view" --format sarif -s -v "$sample" > "$work/sample.sarif" 2> "$work/sample.err"
[ $? -eq 0 ] && [ ! -s "$work/sample.err" ]; ok $? "sarif of the sample"
kept "$work/sample.sarif" sample.sarif

# Pages into a folder: each the page of its book alone; a refused file gets
# none, but what scrutext writes; two books with one page name are refused.
(cd "$books_dir" && "$view" -j 3 --output-dir "$work/pages" spaced.txt a.out columns.txt header.txt > "$work/out" 2> "$work/err")
[ $? -eq 1 ] && [ ! -s "$work/err" ] && grep -q 'does not appear to be text' "$work/out"; ok $? "pages: a refused file"
[ "$(ls "$work/pages")" = "$(printf 'columns.html\nheader.html\nindex.html\nspaced.html')" ]; ok $? "pages: one for each book checked, and the index"
for book in spaced columns header; do
  (cd "$books_dir" && "$view" "$book.txt") > "$work/alone.html"
  cmp -s "$work/alone.html" "$work/pages/$book.html"; ok $? "pages: $book.html is the page of $book.txt alone"
done
"$view" --output-dir "$work/pages2" "$books_dir/spaced.txt" "$work/many/spaced.txt" > "$work/out" 2> "$work/err"
[ $? -eq 2 ] && grep -q "same page $work/pages2/spaced.html" "$work/err" && [ ! -e "$work/pages2" ]
ok $? "pages: two books, one page name"
cp "$books_dir/spaced.txt" "$work/many/index.txt"
"$view" --output-dir "$work/pages3" "$work/many/index.txt" > "$work/out" 2> "$work/err"
[ $? -eq 2 ] && grep -qF "the page of $work/many/index.txt would be the folder's index.html" "$work/err" && [ ! -e "$work/pages3" ]
ok $? "pages: a book whose page would be the index"

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]

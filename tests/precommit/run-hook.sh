#!/usr/bin/env bash
# The hooks of .pre-commit-hooks.yaml under Debian's pre-commit, tried from
# the local checkout (pre-commit try-repo: no network) in a repository made
# here: the commit of a book with an open query fails with the query
# shown, and passes once its review file judges it fine; against a
# baseline of the book, only a new query fails it.
#
#   run-hook.sh SOURCE_DIR VIEW_BINARY
# Exits 77 (skipped) where pre-commit or git is missing.
set -u
src=$1 view=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
command -v pre-commit >/dev/null || { echo "skipped: no pre-commit"; exit 77; }
command -v git >/dev/null || { echo "skipped: no git"; exit 77; }
git -C "$src" rev-parse --git-dir >/dev/null 2>&1 || { echo "skipped: $src is no git checkout"; exit 77; }
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PRE_COMMIT_HOME=$work/cache PATH="$(cd "$(dirname "$view")" && pwd):$PATH"
export GIT_CONFIG_GLOBAL=$work/gitconfig GIT_CONFIG_NOSYSTEM=1
git config --global user.name test && git config --global user.email test@example.invalid
git config --global init.defaultBranch main
git config --global --add safe.directory '*'
passed=0 failed=0
check() {
  if [ "$1" = 0 ]; then passed=$((passed + 1)); echo "ok   $2"; else failed=$((failed + 1)); echo "FAIL $2"; cat "$work/out.txt"; fi
}
try() { (cd "$work/repo" && pre-commit try-repo "$src" "$@" > "$work/out.txt" 2>&1); }

mkdir "$work/repo" && cd "$work/repo" && git init -q
# One query: "teh" is on the list of common typos.
printf 'The boy lit teh lamp in the hall.\r\n' > book.txt
printf 'not text\0\1\2' > notes.bin
git add book.txt notes.bin

try scrutext; status=$?
check $(( status == 1 ? 0 : 1 )) "the hook fails on a book with an open query (pre-commit status $status)"
grep -q 'book.txt:1 — Query word teh' "$work/out.txt"; check $? "and shows the query"
grep -q 'notes' "$work/out.txt"; check $(( $? == 0 ? 1 : 0 )) "a file that is no text is not passed to it"

# The query judged fine, in the book's review file.
fp=$(python3 "$here/../e2e/fingerprint.py" query-word 'The boy lit teh lamp in the hall.' teh)
printf '{"version":1,"book":"book.txt","marks":[{"fingerprint":"%s","rule":"query-word","line":1,"text":"The boy lit teh lamp in the hall."}]}\n' "$fp" > book.txt.review.json
git add book.txt.review.json
try scrutext; status=$?
check $status "once it is judged fine the hook passes (pre-commit status $status)"
grep -q 'Passed' "$work/out.txt"; check $? "and says so"
git commit -qm 'a book' --no-verify

# Against a baseline of the book as committed, a new query alone fails the commit.
rm book.txt.review.json
"$view" --format sarif --output scrutext-baseline.sarif book.txt
git add -A
try scrutext-new --files book.txt > /dev/null; status=$?
check $status "with a baseline, the query it holds fails nothing (pre-commit status $status)"
printf 'The boy lit teh lamp in the hall.\r\nHe said adn went out.\r\n' > book.txt
git add book.txt
(cd "$work/repo" && pre-commit try-repo "$src" scrutext-new > "$work/out.txt" 2>&1); status=$?
check $(( status == 1 ? 0 : 1 )) "a new query fails it (pre-commit status $status)"
grep -q 'book.txt:2 — Query word adn' "$work/out.txt" && ! grep -q 'Query word teh' "$work/out.txt"
check $? "and only the new one is shown"
echo "$passed passed, $failed failed"
[ $failed = 0 ]

#!/usr/bin/env bash
# Renders a manual page as man does and fails on any warning of the formatter.
# Exit status 77 (skipped) when neither man nor groff is installed.
set -u
page=$1
ran=0 fail=0

check() {  # check NAME COMMAND...: the command must succeed and print nothing on stderr
  local name=$1 err
  shift
  err=$("$@" 2>&1 >/dev/null)
  local status=$?
  ran=1
  if [ $status -ne 0 ] || [ -n "$err" ]; then
    echo "$name: exit status $status"
    printf '%s\n' "$err"
    fail=1
  fi
}

if command -v man >/dev/null; then
  check man env LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$page"
fi
if command -v groff >/dev/null && [ "${page%.gz}" = "$page" ]; then
  check groff groff -ww -z -man "$page"
fi
[ $ran -eq 1 ] || { echo "neither man nor groff is installed"; exit 77; }
exit $fail

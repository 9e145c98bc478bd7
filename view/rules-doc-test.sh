#!/usr/bin/env bash
# The README's table of rule ids names exactly the ids that the reports
# use: every rule of view/rules.cpp, and nothing else.
#   rules-doc-test.sh README RULES_CPP
set -euo pipefail
readme=$1 rules=$2
documented=$(awk '/^### Rule ids/ { on = 1; next } on && /^##/ { on = 0 } on' "$readme" |
  sed -nE 's/^\| `([a-z0-9-]+)` \|.*/\1/p' | sort)
used=$(grep -oE '(QUERY|TEXT)\([A-Za-z0-9_]+, "[a-z0-9-]+"' "$rules" | sed -E 's/.*"([a-z0-9-]+)"$/\1/' | sort)
if [ -z "$used" ] || [ "$documented" != "$used" ]; then
  echo "the README's rule ids and view/rules.cpp differ (< README, > rules.cpp):"
  diff <(printf '%s\n' "$documented") <(printf '%s\n' "$used") || true
  exit 1
fi
echo "$(printf '%s\n' "$used" | wc -l) rule ids, all documented"

#!/usr/bin/env bash
# The reports of scrutext-view that tools read, through the real validators:
# the end-to-end runs of the JSON Lines and SARIF reports keep what they
# write, and tests/formats/validate checks every SARIF log with the SARIF
# multitool and every JSON line against view/scrutext-view.schema.json.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
view/formats-test.sh "$build/view/scrutext-view" view/formats-cases sample/librantis-sample.txt "$work/reports"
tests/formats/validate "$work/reports" view/scrutext-view.schema.json

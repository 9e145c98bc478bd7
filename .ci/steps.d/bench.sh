#!/usr/bin/env bash
# A quick smoke run of the benchmark's parts (a few seconds): the generator
# makes each kind of text, the same bytes twice; scrutext checks each; the
# micro-benchmarks run briefly. The benchmark itself is bench/run.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for kind in clean messy longlines nonascii utf8 utf8render; do
  "$build/bench/gentext" "$kind" 0.5 > "$work/$kind.txt"
  if ! "$build/bench/gentext" "$kind" 0.5 | cmp -s - "$work/$kind.txt"; then
    echo "bench: gentext $kind does not write the same text twice" >&2
    exit 1
  fi
  "$build/scrutext" "$work/$kind.txt" > "$work/$kind.out" 2> /dev/null
done
if [ -x "$build/bench/scrutext_perftests" ]; then
  "$build/bench/scrutext_perftests" --benchmark_min_time=0.01 > "$work/perf.out" 2>&1 || {
    cat "$work/perf.out" >&2
    exit 1
  }
fi
echo "bench: generator, checker and micro-benchmarks ran"

#!/usr/bin/env bash
# A bounded fuzz run: the fuzz targets, built with clang, coverage and the
# address and undefined-behaviour sanitizers, run side by side for about a
# minute, seeded with the project's fixture files. A crash, a sanitizer
# report or a broken invariant fails the step; the input that caused it is
# kept in build-fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build-fuzz
seconds=${SCRUTEXT_FUZZ_SECONDS:-60}

targets=(check_fuzzer invariant_fuzzer lsp_fuzzer)

mkdir -p "$build/findings"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++-14 \
  -DSCRUTEXT_FUZZ=ON -DSCRUTEXT_TESTS=OFF > "$build/configure.log" || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --target "${targets[@]}" -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fuzz/make-corpus "$work/seeds"
pids=()
for target in "${targets[@]}"; do
  mkdir "$work/$target"
  cp "$work/seeds"/* "$work/$target"/
  "$build/fuzz/$target" -max_total_time="$seconds" -max_len=20000 -timeout=20 -rss_limit_mb=2048 \
    -dict=fuzz/scrutext.dict -artifact_prefix="$build/findings/$target-" -print_final_stats=1 \
    "$work/$target" > "$build/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for k in "${!pids[@]}"; do
  target=${targets[$k]}
  if wait "${pids[$k]}"; then
    echo "$target: $(grep -E '^Done [0-9]+ runs' "$build/$target.log" || echo 'done')"
  else
    echo "$target: FINDING (inputs in $build/findings)"
    tail -n 60 "$build/$target.log"
    status=1
  fi
done
exit $status

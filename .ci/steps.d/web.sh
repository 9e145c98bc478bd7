#!/usr/bin/env bash
# The WebAssembly build (the preset web, into build-web/), and its scrutext
# for node compared with the native one of the release build on every
# fixture; then its npm package as npm packs and installs it, run by npx.
# Needs the release build in build/ and ./setup --web.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset web
cmake --build --preset web -j 4
tests/web/compare-native build/scrutext build-web/npm/bin/scrutext.js

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
book=$PWD/sample/librantis-sample.txt
npm pack ./build-web/npm --pack-destination "$tmp" --loglevel=error >/dev/null
(cd "$tmp" && npm init -y >/dev/null && npm install --offline --no-audit --no-fund --loglevel=error ./scrutext-*.tgz >/dev/null)
(cd "$tmp" && npx --no-install scrutext -e "$book") >"$tmp/web.out" 2>&1
build/scrutext -e "$book" >"$tmp/native.out" 2>&1
cmp "$tmp/web.out" "$tmp/native.out"
echo "npx scrutext -e: the same report as the native program"

#!/usr/bin/env bash
# The WebAssembly build (the preset web, into build-web/), and its scrutext
# for node compared with the native one of the release build on every
# fixture, and its JavaScript module; then its npm package as npm packs and
# installs it, run by npx and imported.
# Needs the release build in build/ and ./setup --web.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset web
cmake --build --preset web -j 4
tests/web/compare-native build/scrutext build-web/npm/bin/scrutext.js
node tests/web/module-equal.mjs build/scrutext build/src/view/scrutext-view build-web/npm
node tests/web/module-api.mjs build-web/npm

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
book=$PWD/sample/librantis-sample.txt
npm pack ./build-web/npm --pack-destination "$tmp" --loglevel=error >/dev/null
(cd "$tmp" && npm init -y >/dev/null && npm install --offline --no-audit --no-fund --loglevel=error ./scrutext-*.tgz >/dev/null)
(cd "$tmp" && npx --no-install scrutext -e "$book") >"$tmp/web.out" 2>&1
build/scrutext -e "$book" >"$tmp/native.out" 2>&1
cmp "$tmp/web.out" "$tmp/native.out"
echo "npx scrutext -e: the same report as the native program"
# The installed package's module, imported by its name, writes that report too.
(cd "$tmp" && node --input-type=module -e "
  import { load } from 'scrutext';
  import { readFileSync } from 'node:fs';
  const r = (await load()).check(readFileSync(process.argv[1]), { echo: false }, process.argv[1]);
  process.stdout.write(r.report);" "$book") >"$tmp/module.out"
build/scrutext -e "$book" >"$tmp/native.out" 2>/dev/null
cmp "$tmp/module.out" "$tmp/native.out"
echo "import from 'scrutext': the same report as the native program"

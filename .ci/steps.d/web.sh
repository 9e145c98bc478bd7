#!/usr/bin/env bash
# The WebAssembly build (the preset web, into build-web/), and its scrutext
# for node compared with the native one of the release build on every
# fixture. Needs the release build in build/ and ./setup --web.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset web
cmake --build --preset web -j 4
tests/web/compare-native build/scrutext build-web/npm/bin/scrutext.js

#!/usr/bin/env bash
# Installs what the fuzz step and the hostile-input tests use, when missing:
# clang 14 with its sanitizer and libFuzzer runtime, gzip for a compressed
# input (Debian package names).
set -euo pipefail
need=()
command -v clang++-14 >/dev/null || need+=(clang-14)
dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q 'ok installed' || need+=(libclang-rt-14-dev)
command -v gzip >/dev/null || need+=(gzip)
if [ ${#need[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

#!/usr/bin/env bash
# Fetches nettle's Debian source, for the WebAssembly build's SHA-256, into
# build-deps/nettle-source (once). The machine's apt lists hold no sources:
# a list of source entries is made from its own binary entries, in an apt
# folder of this build's, so the machine's apt set-up is left as it is.
#
#   cmake/nettle-source.sh [DEST]
set -euo pipefail
cd "$(dirname "$0")/.."
dest=${1:-build-deps/nettle-source}
[ -f "$dest/sha2.h" ] && exit 0
command -v dpkg-source >/dev/null || { echo "nettle-source: dpkg-source is missing (Debian package dpkg-dev)" >&2; exit 1; }

apt=$(mktemp -d)
trap 'rm -rf "$apt"' EXIT
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts" "$apt/src"
: >"$apt/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$f" >>"$apt/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*\bdeb\b.*/Types: deb-src/' "$f" >"$apt/parts/$(basename "$f")"
done
opts=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/parts"
      -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o Debug::NoLocking=1
      -o APT::Sandbox::User=root -qq)
apt-get "${opts[@]}" update
# The version of the native build's nettle, where it is installed.
version=$(dpkg-query -W -f='${Version}' nettle-dev 2>/dev/null || true)
(cd "$apt/src" && apt-get "${opts[@]}" source "nettle${version:+=$version}" >/dev/null 2>&1)
mkdir -p "$(dirname "$dest")"
rm -rf "$dest"
mv "$apt/src"/nettle-*/ "$dest"
echo "nettle-source: nettle ${version:-(newest)} from its Debian source in $dest"

#!/usr/bin/env bash
# From the tree, as a user would: build, install to a scratch prefix, read the
# installed manual page, run the installed program on the sample e-text, make
# the Debian package, and install it into a scratch root (the real system is
# left alone). Everything happens in a temporary folder that is removed at
# the end, so the step can run again and again.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sample=$src/sample/librantis-sample.txt
announcement='scrutext: Check and report on an e-text'

fail() { echo "packaging: $*" >&2; exit 1; }

# Renders a manual page as man does; any message of the formatter fails.
read_page() {
  local err
  err=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$1" 2>&1 >"$work/page.txt") ||
    fail "man -l $1 failed: $err"
  [ -z "$err" ] || fail "man -l $1 warns: $err"
  sed 's/.\x08//g' "$work/page.txt" | tr -s ' ' >"$work/page.plain"
  grep -q 'scrutext - check a plain-text e-book' "$work/page.plain" || fail "$1 has no NAME line"
}

# Runs an installed scrutext on the sample and compares with the built one.
run_on_sample() {
  local bin=$1 status=0
  "$bin" "$sample" >"$work/got.out" 2>"$work/got.err" || status=$?
  [ $status -eq 0 ] || fail "$bin exited with status $status on the sample"
  [ "$(cat "$work/got.err")" = "$announcement" ] || fail "$bin wrote to stderr: $(cat "$work/got.err")"
  grep -q '^    Line [0-9]' "$work/got.out" || fail "$bin reported no query on the sample"
  cmp -s "$work/got.out" "$work/built.out" || fail "$bin reports differently from the built program"
}

echo "-- build"
cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DSCRUTEXT_TESTS=OFF >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; fail "configure failed"; }
cmake --build "$work/build" -j "$(nproc)" >>"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; fail "build failed"; }
"$work/build/scrutext" "$sample" >"$work/built.out" 2>/dev/null

echo "-- install to a scratch prefix"
prefix=$work/prefix
cmake --install "$work/build" --prefix "$prefix" >/dev/null
[ -x "$prefix/bin/scrutext" ] || fail "no bin/scrutext in the prefix"
page=$(MANPATH=$prefix/share/man man -w scrutext) || fail "man does not find the page under share/man"
case $page in "$prefix"/share/man/man1/scrutext.1*) ;; *) fail "man found $page" ;; esac
read_page "$page"
run_on_sample "$prefix/bin/scrutext"

echo "-- Debian package"
(cd "$work/build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work/build"/scrutext_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single scrutext_*.deb"
deb=${debs[0]}
for field in Package Version Architecture Maintainer Section Depends Description; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the package has no $field field"
done
dpkg-deb -c "$deb" >"$work/contents"
for f in ./usr/bin/scrutext ./usr/share/man/man1/scrutext.1.gz ./usr/share/doc/scrutext/copyright; do
  grep -q " $f\$" "$work/contents" || fail "the package lacks $f"
done
echo "   $(basename "$deb"): Depends: $(dpkg-deb -f "$deb" Depends)"

# Unpacked by hand, the package's program and page work as they are.
dpkg-deb -x "$deb" "$work/extracted"
run_on_sample "$work/extracted/usr/bin/scrutext"
read_page "$work/extracted/usr/share/man/man1/scrutext.1.gz"

if [ "$(id -u)" -eq 0 ]; then
  echo "-- dpkg -i, into a scratch root"
  # The dependencies are checked against this machine, without installing ...
  dpkg --dry-run -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i would fail here"; }
  # ... and the package is installed, checked and removed in an empty root,
  # which has none of the libraries it depends on.
  root=$work/root
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
  dpkg --root="$root" --force-depends -i "$deb" >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log"; fail "dpkg -i into the scratch root failed"; }
  [[ $(dpkg --root="$root" -s scrutext) == *$'\nStatus: install ok installed\n'* ]] || fail "not installed in the scratch root"
  run_on_sample "$root/usr/bin/scrutext"
  dpkg --root="$root" --force-depends -r scrutext >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log"; fail "dpkg -r in the scratch root failed"; }
  [ ! -e "$root/usr/bin/scrutext" ] || fail "dpkg -r left usr/bin/scrutext behind"
else
  echo "-- dpkg -i skipped: not root"
fi
echo "-- packaging passed"

#!/usr/bin/env bash
# Installs what the manual page, package and editor checks use, when missing:
# man and groff to render the page, dpkg-dev for the package's dependencies,
# and Vim for the quickfix test (Debian package names).
set -euo pipefail
need=()
command -v man >/dev/null || need+=(man-db)
command -v groff >/dev/null || need+=(groff-base)
command -v gzip >/dev/null || need+=(gzip)
command -v dpkg-deb >/dev/null || need+=(dpkg)
command -v dpkg-shlibdeps >/dev/null || need+=(dpkg-dev)
command -v vim >/dev/null || need+=(vim-nox)
if [ ${#need[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

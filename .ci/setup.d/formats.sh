#!/usr/bin/env bash
# Installs the validators of scrutext-view's JSON Lines and SARIF reports,
# when missing: Node.js with npm (Debian), then the pinned SARIF multitool
# and ajv-cli from npm into tests/formats/node_modules.
set -euo pipefail
cd "$(dirname "$0")/../.."
need=()
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)
if [ ${#need[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${need[@]}"
fi

have() { node -p "try { require('./tests/formats/node_modules/$1/package.json').version } catch (e) { '' }"; }
want() { node -p "require('./tests/formats/package.json').dependencies['$1']"; }
if [ "$(have @microsoft/sarif-multitool)" != "$(want @microsoft/sarif-multitool)" ] ||
   [ "$(have ajv-cli)" != "$(want ajv-cli)" ]; then
  npm ci --prefix tests/formats --no-audit --no-fund --loglevel=error
fi
# The multitool is a program of its own inside the package; npm may leave
# it without its execute bit when it runs no install scripts.
chmod u+x tests/formats/node_modules/@microsoft/sarif-multitool-linux/Sarif.Multitool

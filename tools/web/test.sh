#!/usr/bin/env bash
# The browser test: the game in Debian's Chromium, driven by puppeteer-core (from the npm
# registry: the one library not from Debian's packages), against the native build's pictures.
#   tools/web/test.sh NATIVE_PRESET     (after tools/web/build.sh; screenshots go to PUCCO_SHOTS)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/web/common.sh

native=${1:?usage: tools/web/test.sh NATIVE_PRESET}
modules=build/web-test
# Installed again only when the lock file changes.
if ! cmp -s tests/web/package-lock.json "$modules/installed-lock.json"; then
  mkdir -p "$modules"
  cp tests/web/package.json tests/web/package-lock.json "$modules/"
  (cd "$modules" && npm ci --no-audit --no-fund --loglevel=error >&2)
  cp tests/web/package-lock.json "$modules/installed-lock.json"
fi
# One file at a time: the phone-link figures are timed on a machine no other browser loads.
PUCCO_NATIVE="$PWD/build/$native/pucco" exec node --test --test-concurrency=1 tests/web/

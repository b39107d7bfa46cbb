#!/usr/bin/env bash
# Builds the game for the browser into build/web/site, a folder any static web server can serve
# (one that sends a file's .br or .gz copy with its encoding spares most of the wasm's bytes).
#   tools/web/build.sh NATIVE_PRESET
# The art pack and data files come from that native build (configured already), whose art
# generator runs on this machine; the libraries are built once by libraries.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/web/common.sh

native=${1:?usage: tools/web/build.sh NATIVE_PRESET}
cmake --build "build/$native" --target artpack pucco_data >&2
tools/web/libraries.sh
cmake --preset web >&2
cmake --build "$WEB_BUILD" >&2
node tools/web/site.mjs "$WEB_BUILD/program" "build/$native/res" "$WEB_BUILD/site" "$WEB_BUILD/site-cache"

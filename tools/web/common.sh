#!/usr/bin/env bash
# What the browser build shares between its scripts: where things live and the tools' quirks.
# Sourced from the repository's root.

# Debian packages of the browser build and its test, on top of tools/setup.sh's.
# dpkg-dev unpacks source packages; tcl runs SQLite's source generators; pngquant gives the
# site's pictures a palette where that changes nothing visible.
WEB_PACKAGES=(emscripten chromium dpkg-dev tcl pngquant)

WEB_DEPS=build/web-deps    # libraries built from source packages, kept across clean web builds
WEB_BUILD=build/web        # the game built for the browser; the site is $WEB_BUILD/site

# Debian's emscripten runs its JavaScript tools with a Node that does not look for Debian's own
# modules (acorn and friends) on its own.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Its sanity check runs clang and node once per emcc call; the package is known good.
export EMCC_SKIP_SANITY_CHECK=1

# The packages' build tool, for configure steps that cross-compile.
EMCMAKE=/usr/bin/emcmake

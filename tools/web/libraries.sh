#!/usr/bin/env bash
# Builds the libraries the browser build links, SDL2, SDL2_image (PNG), SDL2_mixer (WAV) and SQLite,
# from Debian's source packages, with only what the game uses. Once: the result is kept in
# build/web-deps/prefix until this script changes. Emscripten's own "ports" are not used: they
# download at build time.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/web/common.sh

root=$PWD/$WEB_DEPS
prefix=$root/prefix
key="$(sha256sum tools/web/libraries.sh | cut -c1-16)"
if [ -f "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$key" ]; then exit 0; fi
say() { echo "web libraries: $*" >&2; }
started=$SECONDS
rm -rf "$prefix" "$root/build"
mkdir -p "$prefix/include" "$prefix/lib" "$root/build"

# A private apt configuration with deb-src twins of the machine's own archive entries, so that
# the system's sources and package lists stay as they are.
apt_dir=$root/apt
fetch_sources() {
  rm -rf "$apt_dir" "$root/src"
  mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$root/src"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] && sed -n 's/^Types:.*\bdeb\b.*/Types: deb-src/;p' "$f" >"$apt_dir/sources/$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt_dir/sources/list.list" || true
  fi
  APT=(apt-get -q -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o APT::Sandbox::User="$(id -un)")
  # A suite whose sources are not served (seen with security suites) only costs its own packages.
  "${APT[@]}" update >&2 || say "some source lists could not be fetched; going on with the others"
  (cd "$root/src" && "${APT[@]}" source libsdl2 libsdl2-image libsdl2-mixer sqlite3 >&2)
}

# cmake_install NAME SOURCE_DIR OPTIONS...: one library of the SDL family, static, into the prefix.
cmake_install() {
  local name=$1 src=$2
  shift 2
  say "building $name"
  "$EMCMAKE" cmake -S "$src" -B "$root/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$root/build/$name.log" 2>&1 ||
    { tail -30 "$root/build/$name.log" >&2; return 1; }
  cmake --build "$root/build/$name" --target install >>"$root/build/$name.log" 2>&1 ||
    { tail -30 "$root/build/$name.log" >&2; return 1; }
}

say "fetching Debian's source packages"
fetch_sources
src_of() { find "$root/src" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

# SDL2: video, events, audio, timers and the renderer; nothing for joysticks, sensors or threads.
cmake_install sdl2 "$(src_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
  -DSDL_POWER=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_FILESYSTEM=OFF -DSDL_LOADSO=OFF \
  -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_OPENGL=OFF \
  -DSDL_CCACHE=OFF

# SDL2_image: PNG only, decoded (and written, for captures) by its bundled stb code.
image_off=()
for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do image_off+=("-DSDL2IMAGE_$f=OFF"); done
cmake_install sdl2_image "$(src_of libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF "${image_off[@]}"

# SDL2_mixer: WAV only.
mixer_off=()
for f in CMD FLAC MOD MP3 MIDI OPUS; do mixer_off+=("-DSDL2MIXER_$f=OFF"); done
cmake_install sdl2_mixer "$(src_of libsdl2-mixer)" -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS= \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF "${mixer_off[@]}"

# SQLite: the amalgamation is generated from the package's tree with the host's compiler and tclsh,
# then compiled for the browser. One thread, no loadable extensions.
say "building sqlite"
sqlite_build=$root/build/sqlite
mkdir -p "$sqlite_build"
(cd "$sqlite_build" && "$(src_of sqlite3)/configure" --disable-tcl --disable-readline >configure.log 2>&1 &&
  make -j"$(nproc)" sqlite3.c >make.log 2>&1) || { tail -30 "$sqlite_build"/*.log >&2; exit 1; }
emcc -O2 -c "$sqlite_build/sqlite3.c" -o "$sqlite_build/sqlite3.o" -DSQLITE_THREADSAFE=0 \
  -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0
emar rcs "$prefix/lib/libsqlite3.a" "$sqlite_build/sqlite3.o"
cp "$sqlite_build/sqlite3.h" "$prefix/include/"

# The JSON parser is headers only: Debian's copy is used as it stands.
cp -r /usr/include/nlohmann "$prefix/include/"

echo "$key" >"$prefix/.built"
say "done in $((SECONDS - started)) s"

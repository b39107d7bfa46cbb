#!/usr/bin/env bash
# Builds the libraries the browser build links, SDL2, SDL2_image (PNG), SDL2_mixer (WAV, Ogg) and SQLite,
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
# The folder the sources were unpacked in is not built into the program (SDL's asserts name their
# files): a build in any folder gives the same bytes.
reproducible="-ffile-prefix-map=$root=."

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
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$reproducible" "$@" >"$root/build/$name.log" 2>&1 ||
    { tail -30 "$root/build/$name.log" >&2; return 1; }
  cmake --build "$root/build/$name" --target install >>"$root/build/$name.log" 2>&1 ||
    { tail -30 "$root/build/$name.log" >&2; return 1; }
}

say "fetching Debian's source packages"
fetch_sources
src_of() { find "$root/src" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

# The software renderer blends the pictures the game prepares at their shown size (target
# textures, never drawn into again) through SDL's run-length acceleration: see-through runs are
# skipped and opaque runs copied, only the edges blended. Native SDL blends four bytes at a time
# (MMX), which the browser has no SDL blitter for; this spares most of the per-pixel blending.
# Such a texture drawn tinted, faded, turned or scaled goes back to plain pixels (the colour of a
# fully see-through pixel, which the encoding drops, never shows in a blend).
patch_sdl2_software_copies() {
  patch -d "$1" -p1 --forward --quiet <<'PATCH'
--- a/src/render/software/SDL_render_sw.c
+++ b/src/render/software/SDL_render_sw.c
@@ -824,2 +824,6 @@
                 if ( srcrect->w == dstrect->w && srcrect->h == dstrect->h ) {
+                    if (texture->access == SDL_TEXTUREACCESS_TARGET && cmd->data.draw.blend == SDL_BLENDMODE_BLEND &&
+                        (cmd->data.draw.r & cmd->data.draw.g & cmd->data.draw.b & cmd->data.draw.a) == 0xFF) {
+                        SDL_SetSurfaceRLE(src, 1);
+                    }
                     SDL_BlitSurface(src, srcrect, surface, dstrect);
@@ -828,2 +832,3 @@
                      */
+                    SDL_SetSurfaceRLE(src, 0);
                     SDL_SetSurfaceRLE(surface, 0);
@@ -873,2 +878,3 @@
                 PrepTextureForCopy(cmd);
+                SDL_SetSurfaceRLE((SDL_Surface *) cmd->data.draw.texture->driverdata, 0);
 
PATCH
}

# SDL2 is compiled straight from its sources with SDL's own configuration for emscripten
# (include/SDL_config_emscripten.h): its CMake configure would spend a minute and a half on
# checks whose answers that header already has. The platform folders are the browser's ones.
build_sdl2() {
  local src=$1 out=$root/build/sdl2 dir file name
  patch_sdl2_software_copies "$src"
  local dirs=(. atomic audio audio/emscripten audio/disk audio/dummy cpuinfo dynapi events file
    filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten libm loadso/dlopen locale
    locale/emscripten misc misc/emscripten power power/emscripten render render/opengles2
    render/software sensor sensor/dummy stdlib thread thread/generic timer timer/unix video
    video/emscripten video/yuv2rgb)
  say "building sdl2"
  mkdir -p "$out"
  {
    echo "rule cc"
    echo "  command = emcc -O2 -DNDEBUG -w $reproducible -I$src/include -c \$in -o \$out"
    for dir in "${dirs[@]}"; do
      for file in "$src/src/$dir"/*.c; do
        name=${file#"$src/src/"}
        name=${name#./}
        echo "build ${name//\//_}.o: cc $file"
      done
    done
  } >"$out/build.ninja"
  ninja -C "$out" >"$out.log" 2>&1 || { tail -30 "$out.log" >&2; return 1; }
  emar rcs "$prefix/lib/libSDL2.a" "$out"/*.o
  mkdir -p "$prefix/include/SDL2" "$prefix/lib/cmake/SDL2"
  cp "$src"/include/*.h "$prefix/include/SDL2/"
  # What SDL2_image's and SDL2_mixer's builds look for.
  local version
  version=$(basename "$src" | sed -E 's/^libsdl2-([0-9.]+).*/\1/')
  cat >"$prefix/lib/cmake/SDL2/SDL2Config.cmake" <<CONFIG
add_library(SDL2::SDL2-static STATIC IMPORTED)
set_target_properties(SDL2::SDL2-static PROPERTIES IMPORTED_LOCATION "$prefix/lib/libSDL2.a"
  INTERFACE_INCLUDE_DIRECTORIES "$prefix/include;$prefix/include/SDL2")
CONFIG
  cat >"$prefix/lib/cmake/SDL2/SDL2ConfigVersion.cmake" <<CONFIG
set(PACKAGE_VERSION $version)
if(PACKAGE_FIND_VERSION VERSION_LESS_EQUAL PACKAGE_VERSION)
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
CONFIG
}
build_sdl2 "$(src_of libsdl2)"

# SDL2_image: PNG only, decoded (and written, for captures) by its bundled stb code.
image_off=()
for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do image_off+=("-DSDL2IMAGE_$f=OFF"); done
cmake_install sdl2_image "$(src_of libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF "${image_off[@]}"

# SDL2_mixer: WAV, and Ogg Vorbis through its bundled stb_vorbis (no libvorbis to cross-build).
mixer_off=()
for f in CMD FLAC MOD MP3 MIDI OPUS; do mixer_off+=("-DSDL2MIXER_$f=OFF"); done
cmake_install sdl2_mixer "$(src_of libsdl2-mixer)" -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF "${mixer_off[@]}"

# SQLite: the amalgamation is generated from the package's tree with the host's compiler and tclsh,
# then compiled for the browser. One thread, no loadable extensions. Small rather than fast: the
# store runs a few statements a meal, and opening it at the start compiles its code on the page's
# thread (-Os took 80 ms off a slow phone's first frame, and 380 KB off the program).
say "building sqlite"
sqlite_build=$root/build/sqlite
mkdir -p "$sqlite_build"
(cd "$sqlite_build" && "$(src_of sqlite3)/configure" --disable-tcl --disable-readline >configure.log 2>&1 &&
  make -j"$(nproc)" sqlite3.c >make.log 2>&1) || { tail -30 "$sqlite_build"/*.log >&2; exit 1; }
emcc -Os $reproducible -c "$sqlite_build/sqlite3.c" -o "$sqlite_build/sqlite3.o" -DSQLITE_THREADSAFE=0 \
  -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0
emar rcs "$prefix/lib/libsqlite3.a" "$sqlite_build/sqlite3.o"
cp "$sqlite_build/sqlite3.h" "$prefix/include/"

# The JSON parser is headers only: Debian's copy is used as it stands.
cp -r /usr/include/nlohmann "$prefix/include/"

echo "$key" >"$prefix/.built"
say "done in $((SECONDS - started)) s"

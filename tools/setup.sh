#!/usr/bin/env bash
# Shared set-up of ./play and ./test: installs the Debian packages the build needs.
# Everything it says goes to standard error, so the game's output stays clean.
set -euo pipefail

PACKAGES=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev libgtest-dev libcairo2-dev libpango1.0-dev
  fonts-dejavu-core fonts-ipafont-gothic libvorbis-dev optipng libpng-dev)

missing_packages() {
  local p
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

ensure_packages() {
  local missing
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  # shellcheck disable=SC2086
  if [ "$(id -u)" -eq 0 ]; then
    echo "installing: $(echo $missing)" >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing >&2 ||
      { apt-get update -q >&2 && DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing >&2; }
  else
    echo "missing packages; install them with:" >&2
    echo "  sudo apt-get install $(echo $missing)" >&2
    exit 1
  fi
}

# configure_and_build PRESET [TARGET...]: every target when none is named
configure_and_build() {
  local preset=$1
  shift
  cmake --preset "$preset" >&2
  cmake --build "build/$preset" ${1:+--target "$@"} >&2
}

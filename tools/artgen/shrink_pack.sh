#!/usr/bin/env bash
# The art pack's last build step: its pictures recompressed without loss (optipng tries PNG's
# filter and deflate settings and keeps the smallest file, pixels untouched, metadata dropped),
# and sounds that an older build left as WAV beside their Ogg dropped.
#   tools/artgen/shrink_pack.sh PACK_DIR
set -euo pipefail
pack=${1:?usage: shrink_pack.sh PACK_DIR}
command -v optipng >/dev/null || { echo "shrink_pack: optipng is missing (apt-get install optipng)" >&2; exit 1; }
find "$pack" -name '*.ogg' | while read -r ogg; do rm -f "${ogg%.ogg}.wav"; done
# Several pictures to each optipng, on every core: the pack has a few hundred small files.
find "$pack" -name '*.png' -print0 | xargs -0 -r -n 16 -P "$(nproc)" optipng -quiet -o2 -strip all

#!/usr/bin/env bash
# make web: the page in WEB_DIR/site (index.html, shell.js, game.js, game.wasm, data.js, game.data).
#   build.sh WEB_DIR DESKTOP_BUILD_DIR JOBS
# The libraries come from the version-keyed cache (build-libs.sh); the game is compiled by
# emscripten from the same sources as the desktop; the sounds are the desktop build's synthesised
# ones (its small generator is built there). Nothing is written into the source tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
web_dir=$(realpath -m "$1")
desktop_dir=$(realpath -m "$2")
jobs=${3:-4}
export NODE_PATH=/usr/share/nodejs  # emscripten's linker needs acorn from Debian's node modules
start=$SECONDS

bash "$root/scripts/web/build-libs.sh" "$web_dir" "$jobs"
cmake --build "$desktop_dir" --target chomp_sounds -j "$jobs" >/dev/null

game_dir="$web_dir/game"
if [ ! -f "$game_dir/build.ninja" ]; then
  emcmake cmake -S "$root" -B "$game_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCHOMP_WEB_LIBS="$web_dir/libs" >"$web_dir/configure.log" 2>&1 || { tail -30 "$web_dir/configure.log"; exit 1; }
fi
cmake --build "$game_dir" --target chompcity_web -j "$jobs"

bash "$root/scripts/web/pack-data.sh" "$web_dir" "$desktop_dir"
site="$web_dir/site"
mkdir -p "$site"
cp "$game_dir/game.js" "$game_dir/game.wasm" "$site/"
cp "$root/app/web/index.html" "$root/app/web/shell.js" "$site/"
# Gzip copies for servers that send precompressed files (tools/webtest/serve.py does).
for f in game.wasm game.data game.js data.js; do gzip -6 -n -c "$site/$f" >"$site/$f.gz"; done
echo "web: page in $site ($((SECONDS - start)) s); gzipped: wasm $(stat -c %s "$site/game.wasm.gz") bytes, data $(stat -c %s "$site/game.data.gz") bytes"

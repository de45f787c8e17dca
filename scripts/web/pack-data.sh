#!/usr/bin/env bash
# The page's data package (data.js + game.data): the content folder at /content with the desktop
# build's synthesised sounds in it, and the fonts at the paths the engine looks for them.
#   pack-data.sh WEB_DIR DESKTOP_BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
web_dir=$(realpath -m "$1")
desktop_dir=$(realpath -m "$2")
site="$web_dir/site"
mkdir -p "$site"
fonts=(/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
args=(--preload "$root/content@/content" "$desktop_dir/content/Sounds@/content/Sounds")
for f in "${fonts[@]}"; do args+=("$f@$f"); done
python3 /usr/share/emscripten/tools/file_packager.py "$site/game.data" "${args[@]}" \
  --js-output="$site/data.js" >/dev/null

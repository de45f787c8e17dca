#!/usr/bin/env bash
# The page's data package (data.js + game.data): the content folder at /content with the desktop
# build's synthesised sounds in it, and the fonts, cut down to the characters the game's texts use
# (font-text.py), at the paths the engine looks for them.
#   pack-data.sh WEB_DIR DESKTOP_BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
web_dir=$(realpath -m "$1")
desktop_dir=$(realpath -m "$2")
site="$web_dir/site"
fonts_dir="$web_dir/fonts"
mkdir -p "$site" "$fonts_dir"

python3 "$root/scripts/web/font-text.py" "$fonts_dir/characters.txt" "$root"
args=(--preload "$root/content@/content" "$desktop_dir/content/Sounds@/content/Sounds")
# Debian's own python3 has Debian's fontTools (python3-fonttools).
for font in /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
  /usr/share/fonts/truetype/wqy/wqy-microhei.ttc; do
  cut="$fonts_dir/$(basename "$font")"
  /usr/bin/python3 -m fontTools.subset "$font" --font-number=0 --text-file="$fonts_dir/characters.txt" \
    --notdef-outline --output-file="$cut" 2>/dev/null
  args+=("$cut@$font")
done
python3 /usr/share/emscripten/tools/file_packager.py "$site/game.data" "${args[@]}" \
  --js-output="$site/data.js" >/dev/null 2>"$web_dir/pack.log" || { cat "$web_dir/pack.log"; exit 1; }

#!/usr/bin/env bash
# Installs what the browser build and its test need from Debian, only what is missing (sudo when
# not root): emscripten, the tools that fetch and generate the libraries' sources, headless
# Chromium for make test-web, and fonttools for cutting the fonts down.
set -euo pipefail
packages=(emscripten nodejs dpkg-dev tcl chromium python3-fonttools libglm-dev nlohmann-json3-dev libstb-dev
  fonts-dejavu-core fonts-wqy-microhei)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "web: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

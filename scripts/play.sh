#!/usr/bin/env bash
# Starts the game; without a display it runs headless instead of failing.
set -euo pipefail
exe="$1"; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display found, running headless" >&2
  exec "$exe" --headless "$@"
fi
exec "$exe" "$@"

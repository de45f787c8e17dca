#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (ASan + UBSan) in their own tree and runs each for
# a while on its seed corpus:  tools/fuzz/run.sh [SECONDS_EACH] [OUT_DIR]
# The targets compile just the code they test, so this takes a minute, not a whole second build.
# New inputs found go to OUT_DIR/<target>.corpus/ (never the committed corpus); a crash leaves crash-*
# there.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-30}"
out="${2:-build-fuzz}"
cxx="${CXX_FUZZ:-clang++-14}"
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -Wno-potentially-evaluated-expression -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I. -Igame -DGLM_FORCE_RADIANS -DGLM_ENABLE_EXPERIMENTAL -DCHOMP_CONTENT_DIR=\"$PWD/content\")

build() {  # name, sources... (extra compiler arguments in the array extra)
  local name="$1"; shift
  if [ ! -x "$out/$name" ] || [ -n "$(find "$@" tools/fuzz -newer "$out/$name" -name '*.[ch]*' 2>/dev/null | head -1)" ]; then
    echo "fuzz: building $name"
    "$cxx" "${flags[@]}" "${extra[@]}" -o "$out/$name" "$@" -lsqlite3
  fi
}
extra=()

build fuzz_save tools/fuzz/fuzz_save.cpp game/data/VumSave.cpp game/data/SaveTextCleaner.cpp game/data/DinoModels.cpp \
  engine/store/KeyValueStore.cpp engine/core/Log.cpp
build fuzz_template tools/fuzz/fuzz_template.cpp $(ls engine/core/*.cpp)
extra=(-isystem /usr/include/recastnavigation -lDetour)
build fuzz_nav tools/fuzz/fuzz_nav.cpp engine/nav/detail/NavMeshFile.cpp engine/nav/detail/NavTileCheck.cpp
extra=()

status=0
for target in fuzz_save fuzz_template fuzz_nav; do
  corpus="tools/fuzz/corpus/${target#fuzz_}"
  work="$out/$target.corpus"
  mkdir -p "$work"
  echo "fuzz: $target for $seconds s"
  (cd "$work" && ASAN_OPTIONS=detect_leaks=0 "../$target" "-seed=${FUZZ_SEED:-1}" -max_total_time="$seconds" -max_len=200000 \
     -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 . "$OLDPWD/$corpus" 2>&1 | tail -12) || status=1
  if ls "$work"/crash-* "$work"/timeout-* >/dev/null 2>&1; then status=1; fi
done
exit $status

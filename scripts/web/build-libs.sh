#!/usr/bin/env bash
# Builds the libraries of the browser build from Debian's source packages, for WebAssembly, into a
# cache under the web build tree: build-libs.sh WEB_DIR [JOBS]
#
# The sources come through an apt configuration of our own (WEB_DIR/apt), so the system's apt
# settings and lists are left alone. Each library is installed into WEB_DIR/libs/<package>-<version>
# and kept there: it is rebuilt only when Debian's version of it (or this recipe) changes.
# WEB_DIR/libs/prefixes.cmake tells the game's build where each one is.
set -euo pipefail

web_dir=$(realpath -m "$1")
jobs=${2:-4}
apt_dir="$web_dir/apt"
src_dir="$web_dir/src"
libs_dir="$web_dir/libs"
recipe_sum=$(sha1sum "$0" | cut -c1-8)
export NODE_PATH=/usr/share/nodejs  # emscripten's linker needs acorn from Debian's node modules

mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$src_dir" "$libs_dir"

# The system's Debian sources, as deb-src lines.
system_sources=/etc/apt/sources.list.d/debian.sources
if [ -f "$system_sources" ]; then
  sed -e 's/^Types:.*/Types: deb-src/' "$system_sources" >"$apt_dir/sources.list.d/debian-src.sources"
else
  grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt_dir/sources.list.d/debian-src.list"
fi
apt_opts=(-o Dir::Etc::SourceParts="$apt_dir/sources.list.d" -o Dir::Etc::SourceList=/dev/null
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=1
  -o APT::Sandbox::User="$(id -un)")

# Refreshed once a day at most: the versions are what the cache is keyed by.
if [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mtime -1 2>/dev/null | head -1)" ]; then
  echo "web libs: reading Debian's source lists"
  apt-get "${apt_opts[@]}" -qq update
fi

# The version apt would fetch, from the name of the .dsc it prints.
version_of() {
  apt-get "${apt_opts[@]}" -qq source --print-uris "$1" 2>/dev/null |
    awk -v p="$1" '$2 ~ /\.dsc$/ { v = $2; sub("^" p "_", "", v); sub(/\.dsc$/, "", v); print v; exit }'
}

# Fetches and unpacks the package's source once; prints the unpacked folder.
unpack() {
  local pkg=$1 version=$2 dir="$src_dir/$1-$2"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get "${apt_opts[@]}" -qq source --download-only "$pkg" >/dev/null &&
      dpkg-source -x --no-check ./*.dsc tree >/dev/null)
    touch "$dir/.unpacked"
  fi
  echo "$dir/tree"
}

emcmake_build() {  # source build prefix [cmake args...]
  local source=$1 build=$2 prefix=$3
  shift 3
  emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$libs_dir" "$@" >"$build.log" 2>&1 ||
    { tail -30 "$build.log"; return 1; }
}

build_libsdl2() {
  emcmake_build "$1" "$2" "$3" -DSDL_THREADS=OFF -DSDL_TEST=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON
  cmake --build "$2" -j "$jobs" --target install >>"$2.log"
}

build_libsdl2-mixer() {
  emcmake_build "$1" "$2" "$3" -DSDL2_DIR="$sdl2_prefix/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
  cmake --build "$2" -j "$jobs" --target install >>"$2.log"
}

# Bullet's install wants every target: build the three the game links and copy the headers.
build_bullet() {
  emcmake_build "$1" "$2" "$3" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=OFF
  cmake --build "$2" -j "$jobs" --target BulletDynamics BulletCollision LinearMath >>"$2.log"
  mkdir -p "$3/lib" "$3/include/bullet"
  find "$2" -name '*.a' -exec cp {} "$3/lib/" \;
  (cd "$1/src" && find . -name '*.h' -exec cp --parents {} "$3/include/bullet/" \;)
}

build_recastnavigation() {
  emcmake_build "$1" "$2" "$3" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF
  cmake --build "$2" -j "$jobs" --target install >>"$2.log"
}

build_freetype() {
  emcmake_build "$1" "$2" "$3" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake --build "$2" -j "$jobs" --target install >>"$2.log"
}

# SQLite's amalgamation is generated on the host (needs tclsh), then compiled alone: one thread, no
# extension loading, no WAL (it needs shared memory; the page's file lives in memory and IndexedDB).
build_sqlite3() {
  mkdir -p "$2" "$3/lib" "$3/include"
  (cd "$2" && "$1/configure" --disable-tcl >"$2.log" 2>&1 && make -j "$jobs" sqlite3.c >>"$2.log" 2>&1) ||
    { tail -30 "$2.log"; return 1; }
  emcc -O2 -c "$2/sqlite3.c" -o "$2/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$3/lib/libsqlite3.a" "$2/sqlite3.o"
  cp "$2/sqlite3.h" "$1/src/sqlite3ext.h" "$3/include/" 2>/dev/null || cp "$2/sqlite3.h" "$3/include/"
}

: >"$libs_dir/prefixes.cmake.new"
for pkg in libsdl2 libsdl2-mixer bullet recastnavigation freetype sqlite3; do
  version=$(version_of "$pkg")
  [ -n "$version" ] || { echo "web libs: no source package $pkg in Debian's lists" >&2; exit 1; }
  prefix="$libs_dir/$pkg-$version-$recipe_sum"
  if [ ! -f "$prefix/.built" ]; then
    echo "web libs: building $pkg $version for WebAssembly"
    start=$SECONDS
    tree=$(unpack "$pkg" "$version")
    rm -rf "$prefix" "$web_dir/libbuild/$pkg"
    mkdir -p "$web_dir/libbuild"
    "build_$pkg" "$tree" "$web_dir/libbuild/$pkg" "$prefix"
    touch "$prefix/.built"
    echo "web libs: $pkg done in $((SECONDS - start)) s"
  fi
  [ "$pkg" = libsdl2 ] && sdl2_prefix=$prefix
  var=$(echo "$pkg" | tr 'a-z-' 'A-Z_')
  echo "set(WEB_${var}_PREFIX \"$prefix\")" >>"$libs_dir/prefixes.cmake.new"
done
mv "$libs_dir/prefixes.cmake.new" "$libs_dir/prefixes.cmake"
